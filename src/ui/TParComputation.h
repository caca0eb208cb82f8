#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "engine/challenge/ChallengePar.h"

// The computer's par of a challenge, computed on a worker thread of its own so that the
// window never waits for it. The input is a snapshot taken on the window's thread; the
// result comes back through the event loop (Finished), and only for the newest Start: a
// computation that Start or Cancel replaced is cancelled and its result dropped.
class TParComputation : public QObject {
  Q_OBJECT

 public:
  explicit TParComputation(QObject* parent = nullptr);
  ~TParComputation() override;

  void Start(TParInput input);
  // Stops the running computation (if any) and forgets every par.
  void Cancel();
  bool Ready() const { return Result.has_value(); }
  bool Running() const { return Worker.joinable() && !Result; }
  // The par; only when Ready.
  const TPar& Par() const { return *Result; }
  // For tests and the benchmark: waits for the worker and takes its result at once.
  void WaitForResult();

 signals:
  void Finished();

 private:
  struct TRun {
    std::atomic<bool> Cancel{false};
    std::atomic<bool> Done{false};
    TPar Par;
  };
  void Join();
  void Take(const std::shared_ptr<TRun>& run);

  std::thread Worker;
  std::shared_ptr<TRun> Current;
  std::optional<TPar> Result;
};
