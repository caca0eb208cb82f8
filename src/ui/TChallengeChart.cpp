/*
 * Paints the chart straight from Moves and the widget's present size, keeping no drawing between
 * paints. SetMoves takes over a new list and asks for a repaint, so paintEvent later works out
 * scale, bars and legend afresh. An empty list still gives axes, scale numbers and legend.
 */
#include "TChallengeChart.h"

#include <QPainter>
#include <algorithm>
#include <utility>

TChallengeChart::TChallengeChart(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 110);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

void TChallengeChart::SetMoves(std::vector<TChallengeMove> moves) {
  Moves = std::move(moves);
  update();
}

void TChallengeChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QFontMetrics metrics = painter.fontMetrics();
  const int legendHeight = metrics.height() + 4;
  // The left margin of 30 leaves room for the scale numbers, drawn 27 wide; the bottom margin
  // holds the legend.
  const QRect plot = rect().adjusted(30, 6, -6, -legendHeight - 4);
  const QColor ink = palette().color(QPalette::Text);
  const QColor best(190, 205, 230);
  const QColor played(40, 110, 60);

  // Starting at 1 keeps the division by top in height() defined when there are no moves or all
  // scores are 0.
  std::int32_t top = 1;
  for (const TChallengeMove& move : Moves) top = std::max({top, move.BestScore, move.Score});
  painter.setPen(ink);
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  painter.drawText(QRect(0, plot.top() - 2, 27, metrics.height()), Qt::AlignRight,
                   QString::number(top));
  painter.drawText(QRect(0, plot.bottom() - metrics.height() + 2, 27, metrics.height()),
                   Qt::AlignRight, QStringLiteral("0"));

  if (!Moves.empty()) {
    // A plot 384 wide with 12 turns gives slots of 32 and bars of 22, each starting 5 into its
    // slot.
    const double slot = static_cast<double>(plot.width()) / static_cast<double>(Moves.size());
    // Bars stay slim when there are few turns.
    const int barWidth = std::clamp(static_cast<int>(slot * 0.7), 1, 24);
    auto height = [&](std::int32_t score) {
      return static_cast<int>(static_cast<double>(plot.height()) * score / top);
    };
    for (std::size_t i = 0; i < Moves.size(); ++i) {
      const TChallengeMove& move = Moves[i];
      const int left = plot.left() + 1 + static_cast<int>(slot * static_cast<double>(i) + (slot - barWidth) / 2);
      const int bestHeight = height(move.BestScore);
      painter.fillRect(QRect(left, plot.bottom() - bestHeight, barWidth, bestHeight), best);
      // An exchange gets no inner bar. Its mark reaches 4 pixels past the bar on both sides, so it
      // has room even over a bar 1 pixel wide.
      if (move.Exchange) {
        painter.setPen(ink);
        painter.drawText(QRect(left - 4, plot.bottom() - metrics.height(), barWidth + 8, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("x"));
        continue;
      }
      const int playedHeight = height(move.Score);
      // A bar of 22 gets an inner bar of 11, set in by 5; the minimum of 1 keeps it visible in
      // narrow slots.
      const int inner = std::max(1, barWidth / 2);
      painter.fillRect(QRect(left + (barWidth - inner) / 2, plot.bottom() - playedHeight, inner, playedHeight),
                       played);
    }
  }

  // The legend under the plot.
  int x = plot.left();
  const int y = plot.bottom() + 6;
  const int box = metrics.height() - 4;
  // Each call moves x past its own entry, so the calls' order is the order on screen, and the
  // exchange text starts where the last one left x.
  auto legend = [&](const QColor& colour, const QString& text) {
    painter.fillRect(QRect(x, y + 2, box, box), colour);
    x += box + 4;
    painter.setPen(ink);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    x += metrics.horizontalAdvance(text) + 14;
  };
  legend(played, QStringLiteral("Your score"));
  legend(best, QStringLiteral("Best possible"));
  painter.drawText(QPoint(x, y + metrics.ascent()), QStringLiteral("x exchange"));
}
