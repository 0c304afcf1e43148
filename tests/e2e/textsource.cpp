// Another program's text, as the end-to-end tests need it on a real X
// server:
//
//   e2e_textsource offer FILE   owns the clipboard and the primary selection
//                               with the file's text (UTF-8), and shows a
//                               window "Text source" that drags the text
//                               when the left button is pressed in it
//   e2e_textsource read         prints the clipboard's text (UTF-8)
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>

namespace {

class Source : public QWidget {
 public:
  explicit Source(QString text) : text_(std::move(text)) {
    setWindowTitle(QStringLiteral("Text source"));
    resize(200, 100);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(text_);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
  }

 private:
  QString text_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  if (arguments.size() == 2 && arguments[1] == QLatin1String("read")) {
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
  }
  if (arguments.size() != 3 || arguments[1] != QLatin1String("offer")) {
    std::fprintf(stderr, "usage: e2e_textsource offer FILE | read\n");
    return 2;
  }
  QFile file(arguments[2]);
  if (!file.open(QIODevice::ReadOnly)) return 1;
  const QString text = QString::fromUtf8(file.readAll());
  QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
  QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
  Source source(text);
  source.move(900, 0);
  source.show();
  return app.exec();
}
