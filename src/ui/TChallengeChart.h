#pragma once

#include <QWidget>
#include <vector>

#include "engine/challenge/TChallengeMove.h"

// A small picture of a challenge: per turn a bar of the best score the turn offered, with
// the player's score inside it, so that the missed points show at a glance. Exchanges show
// as a mark at the foot of their turn.
class TChallengeChart : public QWidget {
  Q_OBJECT

 public:
  explicit TChallengeChart(QWidget* parent = nullptr);

  void SetMoves(std::vector<TChallengeMove> moves);
  QSize sizeHint() const override { return {420, 150}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<TChallengeMove> Moves;
};
