/*
 * Keeps a window's menu shortcuts working while an edit has the focus. Qt first offers a key to
 * the focused widget as a ShortcutOverride event; the filter consumes it unaccepted, so the key
 * goes on to the window's shortcuts. A KeyPress that still arrives for a menu key, or for an Alt
 * mnemonic, is swallowed. The menus are searched anew for each key, so changes to the actions
 * count at once.
 */
#include "TMenuShortcutFilter.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

bool HasShortcut(const QAction& action, QKeyCombination key) {
  for (const QKeySequence& shortcut : action.shortcuts()) {
    // A shortcut of several strokes, such as Ctrl+K, Ctrl+C, does not match, since one key event
    // carries a single combination.
    if (shortcut.count() == 1 && shortcut[0] == key) return true;
  }
  return false;
}

bool MenuHasShortcut(const QList<QAction*>& actions, QKeyCombination key) {
  for (const QAction* action : actions) {
    if (HasShortcut(*action, key)) return true;
    if (const QMenu* menu = action->menu(); menu != nullptr && MenuHasShortcut(menu->actions(), key)) {
      return true;
    }
  }
  return false;
}

bool IsMnemonicKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  // Alt together with Control is left to the edit, because AltGr can arrive that way and type
  // characters such as @.
  return (modifiers & Qt::AltModifier) && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier)) &&
         !key.text().isEmpty() && key.text().at(0).isPrint();
}

}  // namespace

TMenuShortcutFilter* TMenuShortcutFilter::Install(QWidget* window,
                                                  std::initializer_list<QWidget*> edits) {
  auto* filter = new TMenuShortcutFilter(window);
  for (QWidget* edit : edits) edit->installEventFilter(filter);
  return filter;
}

TMenuShortcutFilter::TMenuShortcutFilter(QWidget* window) : QObject(window), Window(window) {}

bool TMenuShortcutFilter::IsMenuShortcut(const QKeyEvent& key) const {
  const QKeyCombination combination = key.keyCombination();
  if (MenuHasShortcut(Window->actions(), combination)) return true;
  for (const QMenuBar* bar : Window->findChildren<QMenuBar*>()) {
    // findChildren also descends into child windows; a menu bar that belongs to one of those does
    // not count.
    if (bar->window() == Window && MenuHasShortcut(bar->actions(), combination)) return true;
  }
  return false;
}

bool TMenuShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
    return QObject::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  if (!IsMenuShortcut(*key)) {
    // A key with Alt is a mnemonic, the window's to take; when no enabled control took it,
    // it types nothing.
    if (event->type() == QEvent::KeyPress && IsMnemonicKey(*key)) {
      event->accept();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // Not taken by the edit: the window's shortcut runs.
    event->ignore();
  } else {
    // No shortcut ran (its command is disabled): the key goes nowhere.
    event->accept();
  }
  // True keeps the event from the edit, which would otherwise claim keys such as Ctrl+Z for
  // itself.
  return true;
}
