#include "TInstanceBeacon.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include "TGridloreApplication.h"
#include "base/UserDialogs.h"
#include "platform/Program.h"

// The socket is served by the window's own event loop through notifiers, so that the
// program needs no network library at start-up.
TInstanceBeacon::TInstanceBeacon(QWidget* window, bool game, QObject* parent)
    : QObject(parent), Window(window), Game(game) {}

TInstanceBeacon::~TInstanceBeacon() {
  while (!Connections.empty()) Drop(Connections.begin()->first);
  StopListening();
}

bool TInstanceBeacon::Listen(const std::string& path) {
  StopListening();
  Listener = ListenForProgramInstances(path);
  if (Listener < 0) return false;
  ListenPath = path;
  ListenNotifier = new QSocketNotifier(Listener, QSocketNotifier::Read, this);
  connect(ListenNotifier, &QSocketNotifier::activated, this, [this] { TakeConnections(); });
  return true;
}

void TInstanceBeacon::StopListening() {
  if (ListenNotifier != nullptr) {
    ListenNotifier->setEnabled(false);
    ListenNotifier->deleteLater();
    ListenNotifier = nullptr;
  }
  CloseProgramInstanceHandle(Listener, ListenPath);
  Listener = -1;
  ListenPath.clear();
}

void TInstanceBeacon::TakeConnections() {
  for (int handle = AcceptProgramInstance(Listener); handle >= 0;
       handle = AcceptProgramInstance(Listener)) {
    auto* notifier = new QSocketNotifier(handle, QSocketNotifier::Read, this);
    Connections[handle].Notifier = notifier;
    connect(notifier, &QSocketNotifier::activated, this, [this, handle] { ReadRequest(handle); });
    ReadRequest(handle);
  }
}

void TInstanceBeacon::ReadRequest(int handle) {
  const auto found = Connections.find(handle);
  if (found == Connections.end()) return;
  std::string& received = found->second.Received;
  // A request, its line feed and one byte more: anything longer is no request.
  constexpr std::size_t most = MaxRequestLength + 2;
  TInstanceRead read = TInstanceRead::Bytes;
  while (received.find('\n') == std::string::npos && received.size() < most &&
         read == TInstanceRead::Bytes) {
    read = ReadProgramInstance(handle, received, most - received.size());
  }
  const std::size_t end = received.find('\n');
  if (end == std::string::npos) {
    // A line with no end yet waits for its next bytes; an overlong one, or a sender gone
    // before its line feed, is no request.
    if (received.size() > MaxRequestLength || read == TInstanceRead::Ended) Drop(handle);
    return;
  }
  // One request a connection.
  const std::string request = received.substr(0, end);
  Drop(handle);
  if (request.size() > MaxRequestLength) return;
  RunHandler(this, [&] { Answer(request); });
}

void TInstanceBeacon::Drop(int handle) {
  const auto found = Connections.find(handle);
  if (found == Connections.end()) return;
  // The notifier may be the one whose signal runs now: it goes once the signal is done.
  found->second.Notifier->setEnabled(false);
  found->second.Notifier->deleteLater();
  Connections.erase(found);
  CloseProgramInstanceHandle(handle);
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
