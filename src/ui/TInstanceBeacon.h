#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <string>

class QSocketNotifier;
class QWidget;

// The running copy's side of a second start: it listens on a local socket beside the
// single-instance lock, and a second copy's request brings the window to the front,
// restoring it when it is minimized or hidden. The second copy still ends at once.
class TInstanceBeacon : public QObject {
  Q_OBJECT

 public:
  // What a second copy asks for: the game started again, or the installer started.
  static constexpr const char* ShowRequest = "show";
  static constexpr const char* InstallRequest = "install";
  // The longest request line taken; anything longer is not read as a request.
  static constexpr int MaxRequestLength = 64;

  // The window is the copy's main window; `game` tells whether it is the game's, which
  // tells the player who starts the installer to close it first.
  TInstanceBeacon(QWidget* window, bool game, QObject* parent = nullptr);
  ~TInstanceBeacon() override;

  // Listens at the path (ProgramInstanceBeaconPath); a socket left there by a copy that
  // ended without clean-up is replaced, which only the holder of the lock may do. False
  // when nothing can listen there: second starts then go unseen, as before.
  bool Listen(const std::string& path);
  // Brings the window to the front, restoring it when minimized or hidden, with the dialog
  // that is open over it, if any.
  void BringWindowToFront();
  // Acts on one request line (without its line feed).
  void Answer(const std::string& request);

 private:
  // A second copy's connection: what it sent so far, and the notifier of its bytes.
  struct TConnection {
    QSocketNotifier* Notifier = nullptr;
    std::string Received;
  };

  void StopListening();
  void TakeConnections();
  void ReadRequest(int handle);
  void Drop(int handle);

  QPointer<QWidget> Window;
  bool Game;
  int Listener = -1;
  std::string ListenPath;
  QSocketNotifier* ListenNotifier = nullptr;
  std::map<int, TConnection> Connections;
};

// The message of the game to a player who starts the installer while the game runs.
inline constexpr const char* CloseGameToInstallText =
    "Gridlore is running. Close the game, then start the installation again.";
