// SPDX-License-Identifier: MIT
#include "printer_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSizeF>
#include <QVBoxLayout>
#include <array>

#include "application_info.h"
#include "canvas/paper_sizes.h"
#include "pdf_file_dialog.h"
#include "qt/qt_printer.h"
#include "table_text.h"

namespace tolvane::forms {

namespace {

// This pairs a Qt paper id with the name shown for it.
struct PaperName {
  QPageSize::PageSizeId id;
  const char16_t* name;
};

// A print queue may offer papers besides ours (print::kPaperSizes, which
// names its own): these, by the names Japanese teachers know them by.
constexpr std::array<PaperName, 3> kOtherPaperNames{{
    {QPageSize::A5, u"A5"},
    {QPageSize::B5, u"B5 (ISO)"},
    {QPageSize::Postcard, u"はがき"},
}};

// Ours are in whole points; Qt matches each to its standard size.
QPageSize pageSize(const print::PaperSize& size) {
  // Sizes are given in points.
  return QPageSize(QSizeF(size.width, size.height), QPageSize::Point);
}

constexpr int kFileNameMinimumWidth = 320;

// The default file is the list's title with ".pdf", in the home folder.
QString defaultPdfFile() { return QDir::home().filePath(currentListTitle() + QStringLiteral(".pdf")); }

// isEquivalentTo compares sizes, not names, so a queue's paper matches ours even when named
// differently. An invalid paper matches none, and the first match wins.
int indexOfPaper(const QList<QPageSize>& papers, const QPageSize& wanted) {
  if (!wanted.isValid()) return -1;
  for (qsizetype at = 0; at < papers.size(); ++at) {
    if (papers[at].isEquivalentTo(wanted)) return int(at);
  }
  return -1;
}

}  // namespace

PrinterSetupDialog::PrinterSetupDialog(print::QtPrinter& printer, QWidget* parent)
    : QDialog(parent),
      printer_(printer),
      destination_(new QComboBox(this)),
      fileName_(new QLineEdit(this)),
      browse_(new QPushButton(QStringLiteral("参照…"), this)),
      paper_(new QComboBox(this)),
      problem_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setObjectName(QStringLiteral("PrinterSetupDialog"));
  setWindowTitle(QStringLiteral("プリンタの設定"));
  destination_->setObjectName(QStringLiteral("destination"));
  fileName_->setObjectName(QStringLiteral("fileName"));
  fileName_->setMinimumWidth(kFileNameMinimumWidth);
  browse_->setObjectName(QStringLiteral("browse"));
  // Without auto-default, Enter in the file field presses OK rather than "参照…".
  browse_->setAutoDefault(false);
  paper_->setObjectName(QStringLiteral("paper"));
  problem_->setObjectName(QStringLiteral("problem"));
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: #b00000;"));
  // The problem label stays hidden until a choice fails its check.
  problem_->hide();
  buttons_->setObjectName(QStringLiteral("buttons"));
  buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));

  auto* note = new QLabel(QStringLiteral("プリントを送るプリンタ（またはPDFファイル）と用紙を選びます。"
                                         "印刷は、問題の種類のボタンを押したときに始まります。"),
                          this);
  note->setWordWrap(true);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileName_, 1);
  fileRow->addWidget(browse_);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("プリンタ"), destination_);
  form->addRow(QStringLiteral("PDFファイル"), fileRow);
  auto* fileNote = new QLabel(QStringLiteral("保存するときに、ファイルの名前をそのつど聞きます。"
                                             "そのときは、ここで選んだフォルダが開きます。"),
                              this);
  fileNote->setWordWrap(true);
  form->addRow(QString(), fileNote);
  form->addRow(QStringLiteral("用紙の大きさ"), paper_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addLayout(form);
  layout->addWidget(problem_);
  layout->addWidget(buttons_);

  // The PDF entry is added last, which is why choosing PDF below means the last index.
  listDestinations();
  QPrinter& qprinter = printer_.qprinter();
  if (printer_.writesPdfFile()) {
    destination_->setCurrentIndex(destination_->count() - 1);
    fileName_->setText(QDir::toNativeSeparators(qprinter.outputFileName()));
  } else {
    // The dialog opens on the current queue, else the system default. Failing both, it opens on
    // the first entry, which is the PDF entry when no queue exists.
    int at = destination_->findData(qprinter.printerName());
    if (at < 0) at = destination_->findData(QPrinterInfo::defaultPrinterName());
    destination_->setCurrentIndex(qMax(at, 0));
  }
  // The field is filled even for a queue, so switching to PDF finds a name already there.
  if (fileName_->text().isEmpty()) fileName_->setText(QDir::toNativeSeparators(defaultPdfFile()));
  destinationChanged();
  listPapers(qprinter.pageLayout().pageSize());

  // When the destination changes, the paper chosen so far stays selected if the new destination
  // offers it.
  connect(destination_, &QComboBox::currentIndexChanged, this, [this] {
    destinationChanged();
    listPapers(paper());
  });
  connect(browse_, &QPushButton::clicked, this, &PrinterSetupDialog::browseForPdfFile);
  // Only the user's edits clear the problem. setText() does not emit textEdited.
  connect(fileName_, &QLineEdit::textEdited, this, [this] { showProblem({}); });
  // This is the checking accept() below, not QDialog's own.
  connect(buttons_, &QDialogButtonBox::accepted, this, &PrinterSetupDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &PrinterSetupDialog::reject);
}

void PrinterSetupDialog::listDestinations() {
  const QString defaultQueue = QPrinterInfo::defaultPrinterName();
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    const QString description = QPrinterInfo::printerInfo(name).description();
    QString label = name;
    // For example, a default queue "office" described as "2F" is listed as "office（2F）［既定］". Its
    // data stays the bare name, so findData() matches printerName().
    if (!description.isEmpty() && description != name) label += QStringLiteral("（%1）").arg(description);
    if (name == defaultQueue) label += QStringLiteral("［既定］");
    destination_->addItem(label, name);
  }
  // Its data is empty: no print queue has an empty name.
  destination_->addItem(QStringLiteral("PDFファイルに保存"), QString());
}

void PrinterSetupDialog::destinationChanged() {
  fileName_->setEnabled(pdfChosen());
  browse_->setEnabled(pdfChosen());
  showProblem({});
}

// A queue offers its own papers, falling back to its default paper. For PDF, the fallback is A4.
void PrinterSetupDialog::listPapers(const QPageSize& wanted) {
  QPageSize fallback(QPageSize::A4);
  papers_.clear();
  if (!pdfChosen()) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue());
    papers_ = info.supportedPageSizes();
    if (info.defaultPageSize().isValid()) fallback = info.defaultPageSize();
  }
  // A queue that names no papers takes any, as a PDF file does.
  if (papers_.isEmpty()) papers_ = pdfPapers();

  // Signals are blocked so that rebuilding the list does not report paper changes.
  const QSignalBlocker quiet(paper_);
  paper_->clear();
  for (const QPageSize& paper : papers_) paper_->addItem(paperLabel(paper));
  int at = indexOfPaper(papers_, wanted);
  if (at < 0) at = indexOfPaper(papers_, fallback);
  // The chosen paper is the wanted one, else the fallback, else the first entry.
  paper_->setCurrentIndex(qMax(at, 0));
}

void PrinterSetupDialog::browseForPdfFile() {
  // The save dialog starts from what the field holds. A cancel leaves the field unchanged.
  const QString start = pdfFile().isEmpty() ? defaultPdfFile() : pdfFile();
  const QString chosen = askForPdfFile(this, start);
  if (chosen.isEmpty()) return;
  fileName_->setText(QDir::toNativeSeparators(chosen));
  showProblem({});
}

// Only the PDF entry has empty data.
bool PrinterSetupDialog::pdfChosen() const { return destination_->currentData().toString().isEmpty(); }

QString PrinterSetupDialog::queue() const { return destination_->currentData().toString(); }

QString PrinterSetupDialog::pdfFile() const {
  QString path = QDir::fromNativeSeparators(fileName_->text().trimmed());
  if (path.isEmpty()) return {};
  // Only "~" itself or "~/…" is expanded. A path such as "~name" stays as it is.
  if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/"))) path.replace(0, 1, QDir::homePath());
  // The program's working folder means nothing to the user: a bare name is saved in the home folder.
  return QDir::cleanPath(QDir::home().absoluteFilePath(path));
}

QPageSize PrinterSetupDialog::paper() const {
  const int at = paper_->currentIndex();
  // An empty list has index -1, which gives an invalid size. problemWithChoice() reports that.
  return at >= 0 && at < papers_.size() ? papers_[at] : QPageSize();
}

QList<QPageSize> PrinterSetupDialog::pdfPapers() {
  QList<QPageSize> papers;
  // The papers of the command line's --paper.
  for (const print::PaperSize& size : print::kPaperSizes) papers.append(pageSize(size));
  return papers;
}

// Names are applied in order, so a later one overrides an earlier one: Qt's name, then the
// Japanese names, then our own captions. For example, A5 reads "A5（148 × 210 mm）".
QString PrinterSetupDialog::paperLabel(const QPageSize& paper) {
  QString name = paper.name();
  for (const PaperName& known : kOtherPaperNames) {
    if (known.id == paper.id()) name = QString::fromUtf16(known.name);
  }
  for (const print::PaperSize& ours : print::kPaperSizes) {
    if (pageSize(ours).id() == paper.id()) name = tableText(ours.caption);
  }
  const QSizeF millimetres = paper.size(QPageSize::Millimeter);
  return QStringLiteral("%1（%2 × %3 mm）")
      .arg(name)
      .arg(qRound(millimetres.width()))
      .arg(qRound(millimetres.height()));
}

QString PrinterSetupDialog::problemWithChoice() const {
  // The paper is checked first. A file name is needed only when the destination is a PDF.
  if (!paper().isValid()) return QStringLiteral("用紙の大きさを選んでください。");
  if (!pdfChosen()) return {};
  const QString path = pdfFile();
  if (path.isEmpty()) return QStringLiteral("保存するPDFファイルの名前を入れてください。");
  return {};
}

void PrinterSetupDialog::showProblem(const QString& problem) {
  problem_->setText(problem);
  problem_->setVisible(!problem.isEmpty());
}

void PrinterSetupDialog::accept() {
  QString problem = problemWithChoice();
  if (problem.isEmpty()) {
    try {
      if (pdfChosen()) {
        // A folder is where the files go; each run asks for its file's name there.
        const QString path = pdfFile();
        // An existing folder gets the list's title as its file. Any other path is taken as the
        // file itself.
        printer_.setPdfFile(QFileInfo(path).isDir() ? QDir(path).filePath(currentListTitle() + QStringLiteral(".pdf"))
                                                    : path);
      } else {
        printer_.setPrintQueue(queue());
      }
      // After the destination: choosing a queue gives the printer that queue's paper.
      printer_.setPageSize(paper());
    } catch (const print::PrintError& error) {
      // The queue went away while the dialog was open.
      problem = QString::fromUtf8(error.what());
    }
  }
  // On a problem the dialog stays open and shows it, and the printer may already have its new
  // destination.
  if (!problem.isEmpty()) {
    showProblem(problem);
    return;
  }
  QDialog::accept();
}

bool runPrinterSetupDialog(print::QtPrinter& printer, QWidget* parent) {
  PrinterSetupDialog dialog(printer, parent);
  // This runs modally, and the printer is changed only by an accepted choice.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace tolvane::forms
