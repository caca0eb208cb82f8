// The floor of the start-up: a bare Qt window with a menu, named like the game's window,
// that stays open until it is closed. tools/startup-to-window.sh times it as it times the
// game when given its folder (build/bench/startup-floor).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Gridlore"));
  window.menuBar()->addMenu(QStringLiteral("&Work"))->addAction(QStringLiteral("New game"));
  window.resize(760, 540);
  window.show();
  return QApplication::exec();
}
