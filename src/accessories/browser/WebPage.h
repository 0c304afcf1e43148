#pragma once

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QWebEnginePage>

namespace orlin::accessories {

// A page treated as code from a stranger: it reads no local file but itself,
// a local page reaches the web only by being left for it, its dialogs hold
// only the browser window, and nothing it asks for is granted. What the page
// was refused is reported by notice(), for the window to show.
class WebPage : public QWebEnginePage {
  Q_OBJECT

 public:
  // `view` is the widget the page is shown in; its window holds the dialogs.
  explicit WebPage(QWidget* view);
  ~WebPage() override;

  // Whether a dialog of the page waits for an answer.
  bool isAsking() const { return dialog_ != nullptr; }
  // The view goes away while a dialog waits: the page ends once the engine
  // has its answer, not before (it is still on the call stack).
  void releaseWhenAnswered();

 Q_SIGNALS:
  void notice(const QString& text);

 protected:
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;

 private:
  void openNewWindow(QWebEngineNewWindowRequest& request);
  void refusePermission(const QUrl& securityOrigin, Feature feature);
  void pageStopped(RenderProcessTerminationStatus status);
  // Shows a page's dialog over the browser window and waits for its answer;
  // false when the dialog was dismissed, its window closed, or the user has
  // stopped the dialogs of this origin.
  bool ask(const QUrl& securityOrigin, QDialog* dialog);
  bool silenced(const QUrl& securityOrigin) const;

  QPointer<QWidget> view_;
  QPointer<QDialog> dialog_;
  bool released_ = false;
  // Dialogs of one origin, one right after another: after a few the user
  // may stop them.
  QString lastOrigin_;
  int inARow_ = 0;
  QSet<QString> silenced_;
};

}  // namespace orlin::accessories
