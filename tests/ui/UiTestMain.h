#pragma once

// The one application object of the UI tests (offscreen).
class QApplication;
QApplication& TestApplication();
