#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "runtime/Host.h"

class QPagedPaintDevice;

namespace orlin {

// A printer that renders each job on a paged device of its own, on a thread
// of its own: a document of thousands of pages leaves the windows answering.
// When a job fails, the user is told once it has ended; nothing is told of a
// job that went through.
class PagedPrinter : public Printer {
 public:
  PagedPrinter();
  // Waits for the jobs still rendering, so that none is cut short.
  ~PagedPrinter() override;

  // Jobs sent and not yet ended.
  int jobsRunning() const;

 protected:
  // The device for the next job, or nothing when there is none (the user has
  // been told why). Runs on the GUI thread.
  virtual std::unique_ptr<QPagedPaintDevice> openDevice() = 0;
  // Why the device failed a job it had begun and ended; empty when it did
  // not. Runs on the GUI thread, once the job has ended.
  virtual QString failure(QPagedPaintDevice& device);

 private:
  void send(const PrintDocument& document) final;
  void sendImage(const QImage& image) final;
  void start(std::function<bool(QPagedPaintDevice&)> render);

  // Parent of the threads of the running jobs.
  QObject jobs_;
};

}  // namespace orlin
