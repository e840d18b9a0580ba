// SPDX-License-Identifier: MIT
#include "main_window.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

#include "accessibility.h"
#include "application_info.h"
#include "caption_fitting.h"
#include "core/categories.h"
#include "core/startup_build.h"
#include "hint_window.h"
#include "number_entry.h"
#include "qt/painter_canvas.h"
#include "run/print_run.h"
#include "setting_controls.h"
#include "sheet/sheet_geometry.h"
#include "startup_look.h"
#include "table_text.h"
#include "terms_window.h"
#include "ui_main_window.h"
#include "window_look.h"

namespace tolvane::forms {

namespace {

constexpr int kFramePenWidth = 2;

// How long after showing the framed window its frame is measured again: a
// window manager reports the frame's size only once it has decorated the window.
constexpr std::array<int, 3> kFrameCheckDelaysMs{50, 300, 1500};

// The window manager's frame round a window: none until it has framed it.
QMargins frameAround(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

constexpr int kTimerStartFallbackMs = 500;

}  // namespace

MainWindow::MainWindow() : MainWindow(Options{}) {}

MainWindow::MainWindow(Options options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      ui_(std::make_unique<Ui::MainWindow>()),
      options_(std::move(options)),
      printing_(*this, runState_, options_) {
  ui_->setupUi(this);
  Timer1.setObjectName(QStringLiteral("Timer1"));
  setWindowTitle(mainWindowCaption());
  ui_->Label11->setText(startupVersionLine());
  applySettingsTable(*ui_);
  bindCategoryButtons();
  applyStartupLook(*this, *ui_, categoryButtons_);
  bindControls();
  setMouseTracking(true);
  if (!options_.settingsFile.isEmpty()) remembered_ = std::make_unique<RememberedSettings>(options_.settingsFile);

  const QPoint origin = screenOrigin();
  move(origin + QPoint(kStartupPosition.x, kStartupPosition.y));
  resize(kStartupClientSize.width, kStartupClientSize.height);

  Timer1.setInterval(1);
  connect(&Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
}

void MainWindow::startTimer1() {
  if (!options_.startTimer || Timer1.isActive() || TimerTicks > 0) return;
  Timer1.start();
}

void MainWindow::showEvent(QShowEvent*) {
  // The first paint starts the timer; this covers a window that is never painted.
  if (options_.startTimer && TimerTicks == 0) QTimer::singleShot(kTimerStartFallbackMs, this, &MainWindow::startTimer1);
}

MainWindow::~MainWindow() {
  for (const NumberControls& number : numberControls(*ui_)) {
    // A valid entry still in its field is kept; hidden as the window goes, the field would take it too late.
    if (number.spin->entryValid()) number.spin->interpretText();
    number.spin->disconnect(this);
  }
}

void MainWindow::attachSideWindows(HintWindow* form2, TermsWindow* form3) {
  form2_ = form2;
  form3_ = form3;
}

void MainWindow::bindCategoryButtons() {
  for (const CategoryInfo& category : categories()) {
    auto* button = findChild<QPushButton*>(QStringLiteral("Button%1").arg(category.button), Qt::FindDirectChildrenOnly);
    button->setText(tableText(category.caption));
    button->setToolTip(tableText(category.tooltip));
    categoryButtons_.addButton(button, category.button);
  }
  connect(&categoryButtons_, &QButtonGroup::idClicked, this, &MainWindow::printCategoryOf);
}

void MainWindow::bindControls() {
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &MainWindow::BitBtn1Click);

  const auto perSheet = perSheetItems(*ui_);
  for (int i = 0; i < int(perSheet.size()); ++i) RadioGroup1.addButton(perSheet[std::size_t(i)], i);
  connect(&RadioGroup1, &QButtonGroup::idClicked, this, &MainWindow::RadioGroup1Click);

  const auto reduction = reductionItems(*ui_);
  for (int i = 0; i < int(reduction.size()); ++i) RadioGroup3.addButton(reduction[std::size_t(i)], i);

  makeAccessible(*ui_, categoryButtons_);

  // Every change of a setting is kept at once: a window closed any way finds it again.
  onSettingChanged(*ui_, *this, [this](const Setting& setting) { rememberSetting(setting); });
  for (const NumberControls& number : numberControls(*ui_)) {
    const Setting* setting = number.setting;
    connect(number.spin, &NumberEntry::entryRefused, this, [this, setting] { refuseEntry(*setting); });
    connect(number.spin, &NumberEntry::entryValidityChanged, this,
            [this, setting](bool valid) { entryChecked(*setting, valid); });
  }
  connect(ui_->AnswerKeyCheckBox, &QCheckBox::toggled, this, &MainWindow::answerKeyToggled);
  connect(ui_->Button42, &QPushButton::clicked, this, &MainWindow::Button42Click);
  connect(ui_->ResetSettingsButton, &QPushButton::clicked, this, &MainWindow::resetSettings);
  connect(ui_->UndoResetButton, &QPushButton::clicked, this, &MainWindow::undoReset);
  connect(ui_->OpenFolderButton, &QPushButton::clicked, this,
          [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(reportFolder_)); });
}

QPoint MainWindow::screenOrigin() const {
  if (options_.screenSize) return {};
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().topLeft() : QPoint();
}

LayoutUnits MainWindow::units() const {
  if (preparedUnits_) return *preparedUnits_;
  return screenUnits();
}

LayoutUnits MainWindow::screenUnits() const {
  QSize size = options_.screenSize.value_or(QSize());
  if (!options_.screenSize) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) size = screen->size();
  }
  return layoutUnits(size.height(), size.width());
}

print::SheetSettings MainWindow::currentSettings() const {
  print::SheetSettings settings = controlSettings(*ui_);
  // １枚あたり takes effect when an item is clicked (RadioGroup1Click); an item checked otherwise changes nothing.
  settings.grid = perSheetGrid_;
  // The window offers no page preset: pagePreset stays 0, the printer's own page.
  return settings;
}

void MainWindow::Timer1Timer() {
  // Counting stops at the largest value: wrapping round would reach 1 again.
  if (TimerTicks == std::numeric_limits<std::int32_t>::max()) return;
  TimerTicks += 1;
  if (TimerTicks != 1) return;
  // Only the first tick has work; left running, the 1 ms timer would wake the idle program a thousand times a second.
  Timer1.stop();
  Button39Click();
}

void MainWindow::Button39Click() {
  const LayoutUnits layout = screenUnits();
  preparedUnits_ = layout;
  resize(layout.layoutWidth, layout.layoutHeight);
  applyLayout(layout);
  resize(layout.layoutWidth, layout.layoutHeight);
  buildAllBanks(banks_, runState_.random);
  hide();
  Button41Click();
  restoreRemembered();
  runState_.SheetCursor = 0;
  showWithFrame();
  if (form2_ != nullptr) {
    form2_->showOverMainWindow();
    // From now on the hint keeps its place over the main window wherever that goes.
    hintOffset_ = form2_->pos() - pos();
  }
  if (form3_ != nullptr) {
    placeTermsWindow();
    form3_->resize(readyOuterSize().width, form3_->height());
  }
  prepared_ = true;
  // Said once, when the window stands: why the teacher's choices will not be there next time.
  if (remembered_ && !remembered_->notice().isEmpty()) printing_.tell(remembered_->notice());
}

void MainWindow::applyLayout(const LayoutUnits& layout) {
  std::vector<ControlPlacement> placements = mainWindowLayout(layout);
  for (const ControlPlacement& option : printOptionsLayout(layout)) placements.push_back(option);
  for (const ControlPlacement& side : sideColumnLayout(layout)) placements.push_back(side);
  for (const ControlPlacement& place : placements) {
    auto* control = findChild<QWidget*>(QString::fromLatin1(place.name.data(), qsizetype(place.name.size())),
                                        Qt::FindDirectChildrenOnly);
    if (control == nullptr) continue;
    control->move(place.left, place.top);
    if (place.width && place.height) control->resize(*place.width, *place.height);
    setCellFontHeight(*control, place.fontHeight);
    // Labels fit their text and spin boxes take the height of their font.
    if (qobject_cast<QLabel*>(control) != nullptr && control != ui_->StatusLine) control->adjustSize();
    if (qobject_cast<QSpinBox*>(control) != nullptr) control->resize(control->width(), control->sizeHint().height());
    if (place.bringToFront) control->raise();
  }
  fitCaptions(*ui_, categoryButtons_, layout.controlFontHeight);
  if (form2_ != nullptr) {
    HintWindowPlacement hint = hintWindowPlacement(layout);
    const QPoint origin = screenOrigin();
    hint.left += origin.x();
    hint.top += origin.y();
    form2_->applyPlacement(hint);
  }
}

void MainWindow::Button41Click() {
  for (QWidget* control : std::initializer_list<QWidget*>{
           ui_->RadioGroup1, ui_->RadioGroup3, ui_->name, ui_->BitBtn1, ui_->spinedit1, ui_->SpinEdit2, ui_->SpinEdit3,
           ui_->SpinEdit4, ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->PreviewCheckBox,
           ui_->AnswerKeyCheckBox, ui_->Button42, ui_->ResetSettingsButton})
    control->setVisible(true);
  ui_->Label11->setVisible(false);
  for (QAbstractButton* button : categoryButtons_.buttons()) button->setVisible(true);
  // The first setting takes the focus: a key pressed right away must not print.
  ui_->spinedit1->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showWithFrame() {
  {
    const QScopedValueRollback placing(placingItself_, true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    fitOuterSize();
    show();
    fitOuterSize();
  }
  frameSeen_ = frameAround(*this);
  for (int delay : kFrameCheckDelaysMs) QTimer::singleShot(delay, this, &MainWindow::fitOuterSize);
}

void MainWindow::fitOuterSize() {
  const QScopedValueRollback placing(placingItself_, true);
  const OuterSize outer = readyOuterSize();
  const QMargins frame = isVisible() ? frameAround(*this) : QMargins();
  const QSize clientSize(outer.width - frame.left() - frame.right(), outer.height - frame.top() - frame.bottom());
  if (size() != clientSize || minimumSize() != clientSize || maximumSize() != clientSize) setFixedSize(clientSize);
  // The position is the frame's corner, right before the frame is known. It is put
  // right again only where a window manager placed the window elsewhere, and
  // never once the user has moved it.
  if (!movedByUser_ && pos() != readyPosition()) move(readyPosition());
}

QPoint MainWindow::readyPosition() const {
  const ScreenPoint at = centredOnScreen(units(), readyOuterSize());
  return screenOrigin() + QPoint(at.x, at.y);
}

void MainWindow::moveEvent(QMoveEvent*) {
  if (form2_ != nullptr && hintOffset_) form2_->move(pos() + *hintOffset_);
  if (!prepared_ || placingItself_ || movedByUser_) return;
  const QMargins frame = frameAround(*this);
  if (frame != frameSeen_) {
    // The window manager has framed the window, which moves its client area: the outer size is kept.
    frameSeen_ = frame;
    fitOuterSize();
    return;
  }
  if (pos() != readyPosition()) movedByUser_ = true;
}

void MainWindow::placeTermsWindow() {
  if (form3_ == nullptr) return;
  const ScreenPoint at = termsWindowPosition({x(), y()});
  int top = at.y;
  // Shown (情報), it stays on the screen even where the main window leaves no room above it.
  if (form3_->isVisible()) {
    if (const QScreen* screen = this->screen()) top = std::max(top, screen->availableGeometry().top());
  }
  form3_->move(at.x, top);
}

void MainWindow::paintEvent(QPaintEvent*) { FormPaint(); }

void MainWindow::FormPaint() {
  const LayoutUnits layout = screenUnits();
  QPainter painter(this);
  print::PainterCanvas canvas(&painter);
  canvas.setPenColor(kWhite);
  canvas.setBrushColor(kNavy);
  canvas.setPenWidth(kFramePenWidth);
  const std::array<FrameRect, 4> frames = groupFrames(layout);
  for (const FrameRect& frame : frames) canvas.Rectangle(frame.x1, frame.y1, frame.x2, frame.y2);
  paintFrameHeadings(painter, layout);
  placeTermsWindow();
  // The preparation waits until the start-up window has been drawn once.
  startTimer1();
}

void MainWindow::mouseMoveEvent(QMouseEvent*) { placeTermsWindow(); }
void MainWindow::mousePressEvent(QMouseEvent*) { placeTermsWindow(); }
void MainWindow::mouseReleaseEvent(QMouseEvent*) { placeTermsWindow(); }

void MainWindow::Button42Click() {
  if (form3_ == nullptr) return;
  form3_->setSettingsFile(settingsFile());
  form3_->setVisible(true);
  form3_->raise();
  placeTermsWindow();
}

void MainWindow::RadioGroup1Click(int index) {
  // An index that is no choice keeps the grid.
  if (const std::optional<print::SheetGrid> grid = print::problemsPerSheetGrid(index)) perSheetGrid_ = *grid;
}

void MainWindow::BitBtn1Click() {
  if (form2_ != nullptr) form2_->dismiss();
  if (!printing_.choosePrinter() || !remembered_) return;
  if (const std::optional<RememberedPrinter> printer = printing_.chosenPrinter()) remembered_->savePrinter(*printer);
  remembered_->saveHintRead(true);
}

void MainWindow::printCategoryOf(int button) {
  const CategoryInfo* category = findCategory(button);
  const QString title = category != nullptr ? tableText(category->caption) : currentListTitle();
  runPrint(title, [this, button](RunState& state, print::Printer& printer, const print::SheetSettings& settings,
                                 const print::SheetProgress& progress) {
    return print::printCategory(banks_, state, glyphs_, button, settings, printer, progress);
  });
}

void MainWindow::runPrint(const QString& title, const SettingsPrintCall& print) {
  if (!entriesMended()) return;
  const print::SheetSettings settings = currentSettings();
  const RunReport report = printing_.run(title, settings, settings.preview, print);
  if (report.text.isEmpty()) return;
  showReport(report);
  if (remembered_ && !report.folder.isEmpty()) remembered_->savePdfFolder(report.folder);
}

}  // namespace tolvane::forms
