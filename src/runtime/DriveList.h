#pragma once

#include <QComboBox>
#include <QString>

namespace orlin {

// A drive list: the host's drives a person would pick from, the current one
// chosen. On hosts without drive letters these are the root file system, the
// one holding the home folder and removable or mounted media; pseudo file
// systems are left out.
//
// Drives are asked for their names off the GUI thread, for a short while
// only: a drive that does not answer by then (a dead network share) is
// listed as not answering, and the list is ready at once.
class DriveList : public QComboBox {
  Q_OBJECT

 public:
  struct Drive {
    QString name;  // as the list shows it
    QString root;  // the folder where the drive begins
    bool answering = true;
  };

  explicit DriveList(QWidget* parent = nullptr);

  // The chosen drive's root folder.
  QString drive() const;
  // Chooses the drive that holds `path`; raises no Change.
  void setDrive(const QString& path);

  // The drives of the host, root first.
  static QList<Drive> drives();
  // The folder where the drive that holds `path` begins, read from the
  // mount table alone: asking the drive itself may wait for good.
  static QString rootOf(const QString& path);
  // Whether a mounted file system is one a person would pick from.
  static bool isUserVolume(const QByteArray& fileSystemType, const QString& root,
                           const QString& homeRoot);

 Q_SIGNALS:
  // The user chose another drive.
  void Change();

 private:
  void fill();
};

}  // namespace orlin
