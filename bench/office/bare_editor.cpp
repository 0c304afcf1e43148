// The yardstick for the word processor's documents: a bare QPlainTextEdit
// of the word processor's size that shows a file's text (UTF-8), with
// nothing of the suite's.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) return 1;
  QPlainTextEdit editor;
  editor.setWindowTitle(QStringLiteral("Bare editor"));
  editor.setLineWrapMode(QPlainTextEdit::NoWrap);
  editor.resize(417, 473);
  editor.setPlainText(QString::fromUtf8(file.readAll()));
  editor.show();
  return app.exec();
}
