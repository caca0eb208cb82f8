#include "WindowMemory.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include "platform/MemoryPages.h"

void PrepareBackingStore(QWidget& window) {
  if (!window.isWindow() || window.size().isEmpty()) return;
  QBackingStore* store = window.backingStore();
  if (store == nullptr) return;
  // The repaint that follows keeps a store of the window's size as it is.
  if (store->size() != window.size()) store->resize(window.size());
  const QPaintDevice* device = store->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return;
  const auto* image = static_cast<const QImage*>(device);
  PreparePagesForWriting(image->constBits(), static_cast<std::size_t>(image->sizeInBytes()));
}
