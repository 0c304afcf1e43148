#pragma once

#include <QHash>
#include <QString>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

#include "runtime/Result.h"

namespace orlin {

// A folder list: the opened folder under the folders that lead to it, and the
// folders in it. Opening a folder (double click, or Enter on the highlighted
// one) makes it the list's path and raises Change; a single click only
// highlights. A fresh list opens the program's current folder.
class FolderList : public QTreeWidget {
  Q_OBJECT

 public:
  // A folder in the opened one: its name, and whether it answered (a link
  // to a dead share does not).
  struct Folder {
    QString name;
    bool answering = true;
  };
  using Folders = QList<Folder>;

  explicit FolderList(QWidget* parent = nullptr);
  ~FolderList() override;

  // The opened folder, in the host's notation.
  QString path() const;
  // Opens `folder`; Change follows when it differs from the path. A folder
  // that cannot be read, or does not answer in a short while (a dead network
  // share: it is read off the GUI thread), leaves the list as it was and
  // gives the reason (one the user opens in the list says so in a message
  // box).
  Result<> setPath(const QString& folder);
  // Opens the folder last opened on the drive that begins at `root` (for the
  // program's current drive, at first, its current folder), else the root.
  Result<> openDrive(const QString& root);

 Q_SIGNALS:
  void Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Folders are shown indented, without tree branches.
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

 private:
  // A folder as read off the GUI thread: nothing when it did not answer in
  // time; inside, nothing when it cannot be opened; else the folders in it.
  using Answer = std::optional<std::optional<Folders>>;

  void open(QTreeWidgetItem* item);
  // Opens `folder` as `answer` found it.
  Result<> show(const QString& folder, const Answer& answer);
  // Lists the chain of folders to the opened one at once, and `inside`
  // in steps (fillStep), each of which leaves the window answering.
  void fill(const Folders& inside);
  void fillStep();
  void scrollToOpened();

  QString path_;
  QTreeWidgetItem* opened_ = nullptr;  // the opened folder's item
  Folders pending_;                    // the folders inside the opened one, made up to filled_
  qsizetype filled_ = 0;
  QList<QTreeWidgetItem*> made_;  // made, not yet in the list
  QTimer filling_;
  // The folder last opened on each drive, by the drive's root.
  QHash<QString, QString> lastOnDrive_;
};

}  // namespace orlin
