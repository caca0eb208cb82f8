#include "TParComputation.h"

#include <utility>

TParComputation::TParComputation(QObject* parent) : QObject(parent) {}

TParComputation::~TParComputation() { Cancel(); }

void TParComputation::Join() {
  if (Worker.joinable()) Worker.join();
}

void TParComputation::Cancel() {
  if (Current) Current->Cancel = true;
  Join();
  Current.reset();
  Result.reset();
}

void TParComputation::Start(TParInput input) {
  Cancel();
  auto run = std::make_shared<TRun>();
  Current = run;
  Worker = std::thread([this, run, input = std::move(input)] {
    run->Par = ComputePar(input, &run->Cancel);
    run->Done = true;
    // Posted to this object's thread; an object destroyed first takes its posted calls
    // with it, and its destructor joins this thread before that.
    QMetaObject::invokeMethod(this, [this, run] { Take(run); }, Qt::QueuedConnection);
  });
}

void TParComputation::Take(const std::shared_ptr<TRun>& run) {
  if (run != Current || Result || !run->Done || run->Cancel) return;
  Join();
  Result = std::move(run->Par);
  emit Finished();
}

void TParComputation::WaitForResult() {
  if (!Current || Result) return;
  Join();
  Take(Current);
}
