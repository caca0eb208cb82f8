#pragma once

#include <QWidget>

#include "TBoardCellPictures.h"

class TGridloreForm;

// The board's paint box. Painting, mouse and drag events go to the form's board handlers.
class TBoardPaintBox : public QWidget {
  Q_OBJECT

 public:
  TBoardPaintBox(TGridloreForm* form, QWidget* parent);

  // The board's cells as last painted here, for painting them again.
  TBoardCellPictures CellPictures;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  TGridloreForm* Form;
};
