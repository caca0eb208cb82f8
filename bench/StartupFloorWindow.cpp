// The floor of the start-up: a bare Qt window with a menu, named like the game's window
// and as large as the game makes its window on the screen (95% of the work area's width
// and 90% of its height, at least 760 x 540), that stays open until it is closed.
// tools/startup-to-window.sh times it as it times the game when given its folder
// (build/bench/startup-floor).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Gridlore"));
  window.menuBar()->addMenu(QStringLiteral("&Work"))->addAction(QStringLiteral("New game"));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  window.resize(std::max(760, area.width() * 95 / 100), std::max(540, area.height() * 9 / 10));
  window.show();
  return QApplication::exec();
}
