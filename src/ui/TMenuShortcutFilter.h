#pragma once

#include <QObject>
#include <initializer_list>

class QKeyEvent;
class QWidget;

// Gives the menu shortcuts of a window the keys first while one of its edits has the focus,
// as a menu does with its shortcut keys before any control sees them: the shortcut runs
// its command, and the edit never receives the key, also while the command is disabled.
// A key with Alt that no control took as its mnemonic types nothing either. The edits
// keep every other key.
class TMenuShortcutFilter : public QObject {
  Q_OBJECT

 public:
  // The filter is owned by the window and watches the edits for as long as they live.
  static TMenuShortcutFilter* Install(QWidget* window, std::initializer_list<QWidget*> edits);

  explicit TMenuShortcutFilter(QWidget* window);
  // Whether the key, with its modifiers, is the shortcut of an item of the window's menus
  // or of an action of the window itself.
  bool IsMenuShortcut(const QKeyEvent& key) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Window;
};
