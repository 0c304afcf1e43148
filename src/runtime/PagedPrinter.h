#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "runtime/Host.h"
#include "runtime/Result.h"

class QPagedPaintDevice;

namespace orlin {

// A printer that renders each job on a paged device of its own, on a thread
// of its own: a document of thousands of pages leaves the windows answering.
// When a job cannot begin, the user is told at once; when it fails, once it
// has ended. Nothing is told of a job that went through.
class PagedPrinter : public Printer {
 public:
  PagedPrinter();
  // Waits for the jobs still rendering, so that none is cut short.
  ~PagedPrinter() override;

  // Jobs sent and not yet ended.
  int jobsRunning() const;

 protected:
  // The device for the next job, or why there is none. Runs on the GUI
  // thread.
  virtual Result<std::unique_ptr<QPagedPaintDevice>> openDevice() = 0;
  // Whether the device printed a job it had begun and ended, or why not.
  // Runs on the GUI thread, once the job has ended.
  virtual Result<> printed(QPagedPaintDevice& device);

 private:
  void send(const PrintDocument& document) final;
  void sendImage(const QImage& image) final;
  void start(std::function<bool(QPagedPaintDevice&)> render);

  // Parent of the threads of the running jobs.
  QObject jobs_;
};

}  // namespace orlin
