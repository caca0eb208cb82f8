/*
 * Pushes the wait cursor on Qt's override stack and pops it, so scopes nest.
 */
#include "TWaitCursor.h"

#include <QApplication>
#include <QCursor>

TWaitCursor::TWaitCursor(bool show) : Shown(show) {
  if (Shown) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TWaitCursor::~TWaitCursor() {
  if (Shown) QApplication::restoreOverrideCursor();
}
