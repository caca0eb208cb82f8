#pragma once

#include <QLabel>

class TGridloreForm;

// One stock slot: a 40 x 40 panel whose caption is the slot's letter. Mouse and drag
// events go to the form's stock handlers, with the panel as sender.
class TStockLetterPanel : public QLabel {
  Q_OBJECT

 public:
  TStockLetterPanel(TGridloreForm* form, int slot, QWidget* parent);
  int Slot() const { return SlotNumber; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  TGridloreForm* Form;
  int SlotNumber;
};
