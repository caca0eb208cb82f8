/*
 * Builds the result window once and refills it for each result. The constructor makes the labels,
 * the table and the chart as children of the dialog; ShowResult then writes a TChallengeResult
 * into them and brings the window up without waiting for the user. Each call replaces the texts,
 * rows and bars of the one before.
 */
#include "TChallengeResultForm.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DisplayText.h"
#include "TChallengeChart.h"
#include "engine/challenge/TDeal.h"

std::string ChallengeEndText(TChallengeEnd end) {
  switch (end) {
    case TChallengeEnd::AllLettersUsed:
      return "All letters were used.";
    case TChallengeEnd::NoMoveLeft:
      return "The bag is empty and no word can be put with the stock letters.";
    case TChallengeEnd::EndedByPlayer:
      return "You ended the challenge.";
    case TChallengeEnd::None:
      break;
  }
  // Reached for None, and for a value that matches no case.
  return "The challenge is still running.";
}

TChallengeResultForm::TChallengeResultForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Challenge result"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  Heading = new QLabel(this);
  Score = new QLabel(this);
  QFont big = Score->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  Score->setFont(big);
  Note = new QLabel(this);
  Note->setWordWrap(true);
  // Plain text keeps Qt from reading a dictionary name or record text with angle brackets as
  // markup.
  for (QLabel* label : {Heading, Score, Note}) label->setTextFormat(Qt::PlainText);
  Table = new QTableWidget(0, 5, this);
  Table->setHorizontalHeaderLabels(
      {QStringLiteral("Turn"), QStringLiteral("Word"), QStringLiteral("Place"),
       QStringLiteral("Score"), QStringLiteral("Best")});
  Table->verticalHeader()->hide();
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setSelectionMode(QAbstractItemView::NoSelection);
  Table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  Table->setMinimumHeight(180);
  Picture = new TChallengeChart(this);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(Heading);
  layout->addWidget(Score);
  layout->addWidget(Note);
  layout->addWidget(Table, 1);
  layout->addWidget(Picture);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(480, 560);
}

void TChallengeResultForm::ShowResult(const TChallengeResult& result, const std::string& recordText) {
  Heading->setText(DisplayText(ChallengeCaption(result.Deal.Number) + ", " + result.Deal.Dictionary +
                               ", " + std::to_string(result.Deal.Columns) + " x " +
                               std::to_string(result.Deal.Rows)));
  Score->setText(DisplayText(result.Text()));
  // The note grows by whole sentences, each bringing its own leading space; the ending comes
  // first, then the practice remark, then the record text.
  std::string note = ChallengeEndText(result.End);
  if (result.Practice) note += " Practice: the hint or an undo was used, so no record is set.";
  if (!recordText.empty()) note += " " + recordText;
  Note->setText(DisplayText(note));
  // The rows must exist before setItem fills them. A shorter result than the last one drops the
  // surplus rows with their items.
  Table->setRowCount(static_cast<int>(result.Moves.size()));
  for (std::size_t i = 0; i < result.Moves.size(); ++i) {
    const TChallengeMove& move = result.Moves[i];
    const int row = static_cast<int>(i);
    // The order must match the header labels set in the constructor, and the count must match the
    // table's 5 columns, as the loop below runs to a fixed 5.
    const QString cells[] = {
        QString::number(move.Turn),
        move.Exchange ? QStringLiteral("(exchange)") : DisplayText(move.Word),
        DisplayText(MovePlaceText(move)),
        QString::number(move.Score),
        QString::number(move.BestScore),
    };
    for (int column = 0; column < 5; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      // The numbers line up on the right; Word and Place, columns 1 and 2, keep the default
      // alignment.
      if (column != 1 && column != 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes the one that was in the cell from an
      // earlier result.
      Table->setItem(row, column, item);
    }
  }
  Table->resizeColumnsToContents();
  Table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  // SetMoves takes its list by value, so the chart keeps its own copy and the result need not
  // outlive this call.
  Picture->SetMoves(result.Moves);
  show();
  // A window that is already open, perhaps behind another, would not come forward by show() alone.
  raise();
}
