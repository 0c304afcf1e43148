/*
 * Prints each document or image on a QThread of its own. start() opens the device on the GUI
 * thread, the thread renders into it, and the finished handler, run on the GUI thread, deletes the
 * thread, calls printed() and reports any failure in a message box. Jobs are children of jobs_,
 * which gives jobsRunning() its count and lets the destructor wait for them.
 */
#include "runtime/PagedPrinter.h"

#include <QFont>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QThread>

#include "runtime/PrintLayout.h"

namespace orlin {

PagedPrinter::PagedPrinter() = default;

PagedPrinter::~PagedPrinter() {
  for (QThread* job : jobs_.findChildren<QThread*>()) job->wait();
}

int PagedPrinter::jobsRunning() const { return int(jobs_.findChildren<QThread*>().size()); }

// The base printed() reports success with no further step.
Result<> PagedPrinter::printed(QPagedPaintDevice&) { return {}; }

void PagedPrinter::send(const PrintDocument& document) {
  // The application's font is read here: the job's thread must not.
  start([document, family = QGuiApplication::font().family()](QPagedPaintDevice& device) {
    return renderDocument(document, device, family);
  });
}

void PagedPrinter::sendImage(const QImage& image) {
  start([image](QPagedPaintDevice& device) { return renderImage(image, device); });
}

void PagedPrinter::start(std::function<bool(QPagedPaintDevice&)> render) {
  Result<std::unique_ptr<QPagedPaintDevice>> opened = openDevice();
  // With no device, the user is told why and no thread starts.
  if (!opened) {
    msgBox(opened.error(), MessageIcon::Error);
    return;
  }
  // Shared by the thread's lambda and the finished handler, which outlives the thread.
  std::shared_ptr<QPagedPaintDevice> device = std::move(opened).value();
  // Written by the thread and read only after wait() in the handler.
  auto rendered = std::make_shared<bool>(false);
  QThread* job = QThread::create(
      [device, rendered, render = std::move(render)] { *rendered = render(*device); });
  job->setParent(&jobs_);
  // Told on the GUI thread, where the device was made and is let go.
  QObject::connect(job, &QThread::finished, &jobs_, [this, job, device, rendered] {
    // The thread sends `finished` just before it ends.
    job->wait();
    // Deleting it takes it out of jobs_, so jobsRunning() drops.
    delete job;
    const Result<> done =
        *rendered ? printed(*device)
                  : Failure{QStringLiteral("The printer could not take the document, so it was not "
                                           "printed. Check the printer and try again.")};
    if (!done) msgBox(done.error(), MessageIcon::Error);
  });
  // Started only after the connection, so a quick render cannot finish unheard.
  job->start();
}

}  // namespace orlin
