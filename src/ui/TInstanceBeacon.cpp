#include "TInstanceBeacon.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include "TGridloreApplication.h"
#include "base/UserDialogs.h"

TInstanceBeacon::TInstanceBeacon(QWidget* window, bool game, QObject* parent)
    : QObject(parent), Window(window), Game(game), Server(new QLocalServer(this)) {
  Server->setSocketOptions(QLocalServer::UserAccessOption);
  Server->setMaxPendingConnections(4);
  connect(Server, &QLocalServer::newConnection, this, &TInstanceBeacon::TakeConnection);
}

TInstanceBeacon::~TInstanceBeacon() { Server->close(); }

bool TInstanceBeacon::Listen(const std::string& path) {
  if (path.empty()) return false;
  const QString name = QString::fromStdString(path);
  if (Server->listen(name)) return true;
  if (Server->serverError() != QAbstractSocket::AddressInUseError) return false;
  QLocalServer::removeServer(name);
  return Server->listen(name);
}

void TInstanceBeacon::TakeConnection() {
  while (QLocalSocket* socket = Server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
    ReadRequest(socket);
  }
}

void TInstanceBeacon::ReadRequest(QLocalSocket* socket) {
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() > MaxRequestLength) socket->abort();
    return;
  }
  const QByteArray line = socket->readLine(MaxRequestLength + 1);
  // One request a connection.
  socket->disconnectFromServer();
  if (!line.endsWith('\n')) return;
  const std::string request = line.chopped(1).toStdString();
  RunHandler(this, [&] { Answer(request); });
}

void TInstanceBeacon::Answer(const std::string& request) {
  if (request != ShowRequest && request != InstallRequest) return;
  BringWindowToFront();
  if (request == InstallRequest && Game) InformUser(CloseGameToInstallText);
}

void TInstanceBeacon::BringWindowToFront() {
  if (Window == nullptr) return;
  if (Window->isMinimized()) {
    Window->setWindowState(Window->windowState() & ~Qt::WindowMinimized);
  }
  Window->show();
  Window->raise();
  Window->activateWindow();
  if (QWidget* dialog = QApplication::activeModalWidget(); dialog != nullptr && dialog != Window) {
    dialog->raise();
    dialog->activateWindow();
  }
}
