# Precompiled headers: the toolkit's and the standard library's headers that most sources
# include are parsed once for a group of targets built with the same flags, instead of once
# for every source. The first target of a group makes them, the rest reuse them:
#   kaleidon_precompiled_headers(first_target [extra header ...])
#   kaleidon_reuse_precompiled_headers(target first_target)
# A source still includes what it uses: clang-tidy (scripts/check-tidy.sh) and the fuzz
# build compile the sources without them.
set(KALEIDON_PRECOMPILED_HEADERS
  <algorithm> <array> <functional> <memory> <optional> <vector>
  <QAction> <QApplication> <QByteArray> <QCheckBox> <QComboBox> <QDialog> <QDir> <QFile>
  <QFileInfo> <QImage> <QLabel> <QLineEdit> <QList> <QListView> <QMainWindow> <QMenu>
  <QObject> <QPushButton> <QRadioButton> <QRect> <QSize> <QString> <QStringList> <QTimer>
  <QWidget>)

function(kaleidon_precompiled_headers target)
  target_precompile_headers(${target} PRIVATE ${KALEIDON_PRECOMPILED_HEADERS} ${ARGN})
endfunction()

function(kaleidon_reuse_precompiled_headers target first_target)
  target_precompile_headers(${target} REUSE_FROM ${first_target})
endfunction()
