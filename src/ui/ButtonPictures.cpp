/*
 * Draws the button pictures from character grids. ButtonPicture has PictureImage choose a grid,
 * and ArtImage turns its characters into pixels through ArtColour. DisabledImage then derives the
 * grey copy from the finished picture, so one grid serves both states. WholeArt checks the grids
 * at compile time, which lets ArtImage index them without bounds tests. Nothing is cached: each
 * call builds a new icon.
 */
#include "ButtonPictures.h"

#include <QImage>
#include <QPixmap>
#include <array>
#include <cstddef>

namespace {

// Both the number of rows and the characters in a row, so another size means redrawing every grid.
constexpr int PictureSize = 16;
using TArt = std::array<const char*, PictureSize>;

// One character a pixel: '.' clear, '#' the outline, the others colours (ArtColour).
constexpr TArt PutWordArt = {
    "................", ".....######.....", ".....#gggg#.....", ".....#gggg#.....",
    ".....#gggg#.....", ".....#gggg#.....", ".....#gggg#.....", ".#####gggg#####.",
    "..#gggggggggg#..", "...#gggggggg#...", "....#gggggg#....", ".....#gggg#.....",
    "......#gg#......", ".......##.......", "................", "................"};

constexpr TArt LetterTileArt = {
    "................", "................", ".##############.", ".#yyyyyyyyyyyy#.",
    ".#yyyyy##yyyyy#.", ".#yyyy#yy#yyyy#.", ".#yyy#yyyy#yyy#.", ".#yyy#yyyy#yyy#.",
    ".#yyy######yyy#.", ".#yyy#yyyy#yyy#.", ".#yyy#yyyy#yyy#.", ".#yyy#yyyy#yyy#.",
    ".#yyyyyyyyyyyy#.", ".##############.", "................", "................"};

// The only grid that uses 'c', and so the only one whose look depends on ArtImage's check
// argument.
constexpr TArt CheckArt = {
    "................", "................", "................", "............##..",
    "...........#cc#.", "..........#cc#..", ".........#cc#...", "..##....#cc#....",
    ".#cc#..#cc#.....", "..#cc##cc#......", "...#cccc#.......", "....#cc#........",
    ".....##.........", "................", "................", "................"};

constexpr TArt CrossArt = {
    "................", "................", "..##........##..", ".#rr#......#rr#.",
    "..#rr#....#rr#..", "...#rr#..#rr#...", "....#rr##rr#....", ".....#rrrr#.....",
    ".....#rrrr#.....", "....#rr##rr#....", "...#rr#..#rr#...", "..#rr#....#rr#..",
    ".#rr#......#rr#.", "..##........##..", "................", "................"};

constexpr TArt StopArt = {
    "................", ".....######.....", "....#rrrrrr#....", "...#rrrrrrrr#...",
    "..#rrrrrrrrrr#..", ".#rrrrrrrrrrrr#.", ".#rrrrrrrrrrrr#.", ".#rwwwwwwwwwwr#.",
    ".#rwwwwwwwwwwr#.", ".#rrrrrrrrrrrr#.", ".#rrrrrrrrrrrr#.", "..#rrrrrrrrrr#..",
    "...#rrrrrrrr#...", "....#rrrrrr#....", ".....######.....", "................"};

constexpr TArt PageArt = {
    "................", "..#########.....", "..#wwwwwww##....", "..#wwwwwww#w#...",
    "..#wwwwwww####..", "..#wbbbbbbbbw#..", "..#wwwwwwwwww#..", "..#wbbbbbbbbw#..",
    "..#wwwwwwwwww#..", "..#wbbbbbbbbw#..", "..#wwwwwwwwww#..", "..#wbbbbbbbbw#..",
    "..#wwwwwwwwww#..", "..############..", "................", "................"};

constexpr TArt QuestionArt = {
    "................", ".....######.....", "...##bbbbbb##...", "..#bbbwwwwbbb#..",
    ".#bbbwwbbwwbbb#.", ".#bbbbbbbwwbbb#.", "#bbbbbbbwwbbbbb#", "#bbbbbbwwbbbbbb#",
    "#bbbbbbwwbbbbbb#", "#bbbbbbbbbbbbbb#", ".#bbbbbwwbbbbb#.", ".#bbbbbwwbbbbb#.",
    "..#bbbbbbbbbb#..", "...##bbbbbb##...", ".....######.....", "................"};

constexpr bool WholeArt(const TArt& art) {
  // A grid with too few rows ends in null pointers; reading through one is not allowed in a
  // constant expression, so that too stops the build.
  for (const char* row : art) {
    std::size_t length = 0;
    while (row[length] != '\0') ++length;
    // In a row of 15 characters ArtImage would take the terminator for a pixel; a longer row would
    // lose its end.
    if (length != PictureSize) return false;
  }
  return true;
}
// Grids are named one by one, so a new one is checked only once it is added here.
static_assert(WholeArt(PutWordArt) && WholeArt(LetterTileArt) && WholeArt(CheckArt) &&
              WholeArt(CrossArt) && WholeArt(StopArt) && WholeArt(PageArt) &&
              WholeArt(QuestionArt));

// The check mark's colour 'c' is green for Okay and blue for "Okay (no errors)".
QRgb ArtColour(char c, QRgb check) {
  // A character without a case is drawn clear like '.', so a mistyped one leaves a hole in the
  // picture instead of an error.
  switch (c) {
    case '#': return qRgba(40, 40, 40, 255);
    case 'g': return qRgba(40, 160, 60, 255);
    case 'y': return qRgba(240, 200, 90, 255);
    case 'c': return check;
    case 'r': return qRgba(200, 40, 40, 255);
    case 'w': return qRgba(255, 255, 255, 255);
    case 'b': return qRgba(50, 100, 200, 255);
    default: return qRgba(0, 0, 0, 0);
  }
}

QImage ArtImage(const TArt& art, QRgb check = qRgba(40, 160, 60, 255)) {
  // The constructor leaves the pixels uninitialised, and the loops write each of them. The 32-bit
  // format is what allows a line to be used as an array of QRgb.
  QImage image(PictureSize, PictureSize, QImage::Format_ARGB32);
  for (int y = 0; y < PictureSize; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < PictureSize; ++x) line[x] = ArtColour(art[static_cast<std::size_t>(y)][x], check);
  }
  return image;
}

// The disabled state: the same shape in light greys.
QImage DisabledImage(const QImage& normal) {
  // The copy shares its pixels with normal until the non-const scanLine detaches it, so normal
  // keeps its colours.
  QImage image = normal;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      // Halving and lifting maps 0..255 to 120..247, so nothing stays dark: the outline's 40
      // becomes 140, white becomes 247, and red (grey value 95) becomes 167.
      const int grey = 120 + qGray(line[x]) / 2;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
    }
  }
  return image;
}

QImage PictureImage(TButtonPicture picture) {
  switch (picture) {
    case TButtonPicture::NewStockLetters: return ArtImage(LetterTileArt);
    case TButtonPicture::PutWord: return ArtImage(PutWordArt);
    // Flipped top to bottom only: the arrow in rows 1 to 13 points down, its mirror in rows 2 to
    // 14 points up.
    case TButtonPicture::PutFlippedWord: return ArtImage(PutWordArt).mirrored(false, true);
    case TButtonPicture::Okay: return ArtImage(CheckArt);
    case TButtonPicture::OkayNoErrors: return ArtImage(CheckArt, qRgba(50, 100, 200, 255));
    case TButtonPicture::Cancel: return ArtImage(CrossArt);
    case TButtonPicture::Terminate: return ArtImage(StopArt);
    case TButtonPicture::Log: return ArtImage(PageArt);
    case TButtonPicture::Help: return ArtImage(QuestionArt);
  }
  // Reached only by a value that is no enumerator. The null image has no rows, so DisabledImage
  // passes it through and the icon stays empty.
  return {};
}

}  // namespace

// QPixmap needs an existing QGuiApplication, so this must not be called during static
// initialisation.
QIcon ButtonPicture(TButtonPicture picture) {
  const QImage normal = PictureImage(picture);
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
  icon.addPixmap(QPixmap::fromImage(DisabledImage(normal)), QIcon::Disabled);
  return icon;
}
