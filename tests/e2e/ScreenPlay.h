#pragma once

// Playing the real program under Xvfb with the mouse and reading what happened from the
// screen's pixels: the screen, where the window's parts are, and a fixture that starts a
// desktop session and drives it.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "DesktopSession.h"



struct TRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

struct TColour {
  int R = 0, G = 0, B = 0;
  friend bool operator==(const TColour&, const TColour&) = default;
};

inline std::ostream& operator<<(std::ostream& stream, const TColour& c) {
  return stream << "rgb(" << c.R << "," << c.G << "," << c.B << ")";
}

inline const TColour Black{0, 0, 0};
inline const TColour White{255, 255, 255};

// The whole screen's pixels, 8-bit RGB.
struct TScreen {
  int Width = 0;
  int Height = 0;
  std::string Bytes;

  bool Valid() const {
    return Width > 0 && Bytes.size() == static_cast<std::size_t>(Width) * Height * 3;
  }
  TColour At(int x, int y) const {
    if (!Valid() || x < 0 || y < 0 || x >= Width || y >= Height) return {-1, -1, -1};
    const std::size_t i = (static_cast<std::size_t>(y) * Width + x) * 3;
    return {static_cast<unsigned char>(Bytes[i]), static_cast<unsigned char>(Bytes[i + 1]),
            static_cast<unsigned char>(Bytes[i + 2])};
  }
  // Pixels of letter ink (dark in all three channels) in the rectangle.
  int DarkPixels(const TRect& r) const {
    int count = 0;
    for (int y = r.Y; y < r.Y + r.Height; ++y) {
      for (int x = r.X; x < r.X + r.Width; ++x) {
        const TColour c = At(x, y);
        if (c.R >= 0 && c.R < 110 && c.G < 110 && c.B < 110) ++count;
      }
    }
    return count;
  }
};

// Where the window's parts are on the screen, from the window's place, the menu bar's
// height and the design layout of the client area below the menu bar.
struct TLayout {
  TRect Window;
  int MenuHeight = 0;

  int ClientLeft() const { return Window.X; }
  int ClientTop() const { return Window.Y + MenuHeight; }
  int ClientHeight() const { return Window.Height - MenuHeight; }
  // The board paint box: (5, 20) inside the board group box at (330, 0), which reaches to
  // 5 pixels from the client area's right and bottom edges.
  int BoardLeft() const { return ClientLeft() + 335; }
  int BoardTop() const { return ClientTop() + 20; }
  int BoardWidth() const { return Window.Width - 345; }
  int BoardHeight() const { return ClientHeight() - 30; }
  int CellWidth(int columns) const { return BoardWidth() / columns; }
  int CellHeight(int rows) const { return BoardHeight() / rows; }
  TRect Cell(int column, int row, int size) const {
    return {BoardLeft() + column * CellWidth(size), BoardTop() + row * CellHeight(size),
            CellWidth(size), CellHeight(size)};
  }
  // A cell without its outline.
  TRect CellInside(int column, int row, int size) const {
    const TRect c = Cell(column, row, size);
    return {c.X + 2, c.Y + 2, c.Width - 4, c.Height - 4};
  }
  // Stock slot n: 40 x 40 at (10 + 40 (n - 1), 20) in the stock group box at (10, 5) of the
  // letters panel at (5, 160).
  TRect StockSlot(int slot) const {
    return {ClientLeft() + 25 + 40 * (slot - 1), ClientTop() + 185, 40, 40};
  }
  TRect StockInside(int slot) const {
    const TRect s = StockSlot(slot);
    return {s.X + 5, s.Y + 5, 30, 30};
  }
  // "Put word on board": (10, 20, 130 x 25) in the word group box at (10, 145) of the
  // letters panel.
  TRect PutWordButton() const { return {ClientLeft() + 25, ClientTop() + 325, 130, 25}; }
  // The valid-word label's line at (10, 120) in the word group box.
  TRect ValidWordLine() const { return {ClientLeft() + 25, ClientTop() + 425, 280, 14}; }
  // A spot of bare window background, below the letters panel.
  int BlankX() const { return ClientLeft() + 100; }
  int BlankY() const { return ClientTop() + 500; }
};

inline int CentreX(const TRect& r) { return r.X + r.Width / 2; }
inline int CentreY(const TRect& r) { return r.Y + r.Height / 2; }

class TScreenPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    ASSERT_TRUE(HaveDesktopTools(&missing))
        << missing << " is not installed (make test installs it)";
    ASSERT_TRUE(HaveProgram("convert")) << "ImageMagick is not installed";
    Session = std::make_unique<TDesktopSession>();
    ASSERT_TRUE(Session->Ready()) << "no X display could be started";
  }

  void TearDown() override {
    if (Program && Program->Running()) {
      Program->Kill(SIGKILL);
      Program->Wait(std::chrono::seconds(5));
    }
  }

  TRect Geometry(const std::string& window) {
    std::istringstream lines(Session->RunTool({"xdotool", "getwindowgeometry", "--shell", window}));
    TRect rect;
    std::string line;
    while (std::getline(lines, line)) {
      const auto equals = line.find('=');
      if (equals == std::string::npos) continue;
      const std::string key = line.substr(0, equals);
      const int value = std::atoi(line.c_str() + equals + 1);
      if (key == "X") rect.X = value;
      if (key == "Y") rect.Y = value;
      if (key == "WIDTH") rect.Width = value;
      if (key == "HEIGHT") rect.Height = value;
    }
    return rect;
  }

  // A menu popup of the program: a window of its own that opens right under the menu bar.
  // Popups may have no title yet when they show, so they are found by the program's id.
  std::optional<TRect> OpenPopup() {
    std::istringstream ids(Session->RunTool(
        {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(Program->Pid())}));
    std::string id;
    while (std::getline(ids, id)) {
      if (id.empty() || id == Window) continue;
      const TRect rect = Geometry(id);
      if (rect.Y > Layout.Window.Y && rect.Y < Layout.Window.Y + 60) return rect;
    }
    return std::nullopt;
  }

  std::optional<TRect> WaitForPopup(std::function<bool(const TRect&)> wanted,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
      if (auto popup = OpenPopup(); popup && wanted(*popup)) return popup;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
  }

  bool WaitForNoPopup() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (OpenPopup()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return true;
  }

  TScreen Grab() {
    if (ScreenWidth == 0) {
      std::istringstream size(Session->RunTool({"xdotool", "getdisplaygeometry"}));
      size >> ScreenWidth >> ScreenHeight;
    }
    const std::string file = Session->Folder.Path() + "screen.rgb";
    Session->RunTool({"import", "-window", "root", "-depth", "8", "rgb:" + file});
    TScreen screen;
    screen.Width = ScreenWidth;
    screen.Height = ScreenHeight;
    screen.Bytes = ReadWholeFile(file);
    return screen;
  }

  // Grabs the screen until the condition holds; the last screen either way.
  TScreen WaitForScreen(const std::function<bool(const TScreen&)>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    TScreen screen = Grab();
    while (!(screen.Valid() && condition(screen)) && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      screen = Grab();
    }
    return screen;
  }

  void MoveTo(int x, int y) {
    Session->RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
  }
  void Click(int x, int y) {
    MoveTo(x, y);
    Session->RunTool({"xdotool", "click", "1"});
  }
  // Presses on one point, moves in steps as a hand does, and lets go on the other.
  void DragWithMouse(int fromX, int fromY, int toX, int toY) {
    MoveTo(fromX, fromY);
    Session->RunTool({"xdotool", "mousedown", "1"});
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
      MoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    MoveTo(toX, toY);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Session->RunTool({"xdotool", "mouseup", "1"});
  }

  // Clicks the "Work" item at the left end of the menu bar; its popup.
  std::optional<TRect> OpenWorkMenu() {
    Click(Layout.Window.X + 15, Layout.Window.Y + 8);
    return WaitForPopup([](const TRect&) { return true; });
  }

  // Picks "New game", the first item of the "Work" menu.
  void ChooseNewGame() {
    const auto work = OpenWorkMenu();
    ASSERT_TRUE(work.has_value()) << "the Work menu did not open";
    Click(work->X + 30, work->Y + 10);
    ASSERT_TRUE(WaitForNoPopup());
  }

  std::unique_ptr<TDesktopSession> Session;
  std::unique_ptr<TChildProcess> Program;
  std::string Window;
  TLayout Layout;
  int ScreenWidth = 0;
  int ScreenHeight = 0;
};
