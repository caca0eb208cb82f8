#pragma once

#include <QDialog>

#include "engine/challenge/ChallengeResult.h"

class QLabel;
class QTableWidget;
class TChallengeChart;

// The end of a challenge: the deal, the score beside the par and its share, what ended it,
// the turns played with the best score each offered, and a picture of them. Not modal: the
// main window owns it and shows it again from "Challenge result".
class TChallengeResultForm : public QDialog {
  Q_OBJECT

 public:
  explicit TChallengeResultForm(QWidget* parent = nullptr);

  // recordText: what the records made of it (empty for none).
  void ShowResult(const TChallengeResult& result, const std::string& recordText);

  QLabel* HeadingLabel() const { return Heading; }
  QLabel* ScoreLabel() const { return Score; }
  QLabel* NoteLabel() const { return Note; }
  QTableWidget* MovesTable() const { return Table; }
  TChallengeChart* Chart() const { return Picture; }

 private:
  QLabel* Heading;
  QLabel* Score;
  QLabel* Note;
  QTableWidget* Table;
  TChallengeChart* Picture;
};

// What ended the challenge, for the result: "All letters were used.", ...
std::string ChallengeEndText(TChallengeEnd end);
