#pragma once

class QWidget;

// Makes the window's backing store at the window's size as the window is shown, and has its
// pages taken in while the window system shows the window: the first drawing then writes
// into memory that is already there. What is drawn stays the same.
void PrepareBackingStore(QWidget& window);
