/*
 * Carries out the toolkit-neutral requests of the program, such as windows, messages, files,
 * settings, sound and printing, with Qt widgets. RunEventLoop builds the application object first,
 * then the one backend, installs it and runs the caller's start and finish steps around the Qt
 * loop. The constructor registers the backend in a file-level pointer, through which the helpers
 * find the main frame as parent for dialogs. Settings, printer and sound effect are created at
 * first use and kept in the backend, so later calls share them. Text is UTF-8 outside and QString
 * inside, converted at the border by Q and S.
 */
#include "platform/qt/qt_backend.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>
#include <QUrl>

#include "platform/dialog.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_window.h"
#include "platform/safe_file.h"
#include "platform/shell.h"

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// Not owned: the constructor sets it and the destructor clears it, so it is null while no backend
// exists.
QtBackend* g_qt = nullptr;

// Before a frame exists this falls back to the active window, which can be null; dialogs then open
// without a parent.
QWidget* ParentWidget() {
  if (g_qt && g_qt->mainFrame()) return g_qt->mainFrame()->mainWindow();
  return QApplication::activeWindow();
}

// "Name|*.a;*.b|Other|*.*||" as Qt's "Name (*.a *.b);;Other (*.*)".
QString QtFilter(const std::string& f) {
  // The sample above splits into six parts, the last two empty. The loop takes them in pairs: two
  // filters come out, and the empty pair at i = 4 ends it. A last part without a partner is
  // ignored.
  QStringList parts = Q(f).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i].trimmed();
    QString pat = parts[i + 1].trimmed();
    if (name.isEmpty() && pat.isEmpty()) break;
    pat.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString shown = name;
    // A name that already shows its patterns is cut at its last bracket, so "Text (*.txt)" with
    // "*.txt" gives "Text (*.txt)" and not the pattern twice.
    int open = name.lastIndexOf(QLatin1Char('('));
    if (open >= 0) shown = name.left(open).trimmed();
    out << QStringLiteral("%1 (%2)").arg(shown, pat);
  }
  return out.join(QStringLiteral(";;"));
}

// A QSettings group/key keeps leading spaces as they are.
QString KeyOf(const std::string& section, const std::string& key) { return Q(section) + QLatin1Char('/') + Q(key); }

}  // namespace

QtBackend* CurrentQtBackend() { return g_qt; }

QtBackend::QtBackend() { g_qt = this; }

QtBackend::~QtBackend() {
  // If another backend has registered since, its pointer must stay.
  if (g_qt == this) g_qt = nullptr;
}

std::unique_ptr<Frame> QtBackend::CreateFrame(const FrameSpec& spec, FrameHandler& handler) {
  auto f = std::make_unique<QtFrame>(spec, handler);
  // The caller owns the frame; main_ is only a plain pointer to the one created last.
  main_ = f.get();
  return f;
}

namespace {
// A top-level window whose destruction tells the backend nothing (it is not the frame).
class TopLevelWindow final : public QtWindow {
 public:
  using QtWindow::QtWindow;
};
}  // namespace

std::unique_ptr<Window> QtBackend::CreateTopLevel(const TopLevelSpec& spec, WindowHandler& handler) {
  QWidget* owner = ParentWidget();
  auto* w = new QtViewWidget(nullptr);
  w->setWindowFlag(Qt::Window, true);
  if (owner) {
    // Keeps it above its owner like an owned window.
    w->setParent(owner, Qt::Window);
  }
  // Closing must only hide the widget; deleting it would pull it from under the Window object
  // returned here.
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->setWindowTitle(Q(spec.caption));
  auto win = std::make_unique<TopLevelWindow>(w, true);
  win->SetHandler(&handler);
  if (!spec.frame.Empty()) {
    // The rectangle is the outer one: the client is smaller by the
    // decoration, which the owner's frame shows.
    int dw = 0, dh = 0;
    if (owner) {
      const QSize d = Decoration(owner->window());
      dw = std::max(0, d.width());
      dh = std::max(0, d.height());
    }
    // With a 300 x 200 frame and a decoration of 8 x 30, the client becomes 292 x 170. Without an
    // owner the decoration counts as zero, and the lower bound of 1 keeps tiny frames at a
    // positive size.
    const QRect r = KeepOnScreen(QRect(spec.frame.left, spec.frame.top, spec.frame.Width(), spec.frame.Height()));
    w->move(r.topLeft());
    w->resize(std::max(1, r.width() - dw), std::max(1, r.height() - dh));
  }
  return win;
}

Answer QtBackend::ShowMessage(const std::string& text, const std::string& caption, Buttons buttons) {
  QMessageBox box(ParentWidget());
  box.setWindowTitle(Q(caption.empty() ? std::string("ナンプレ") : caption));
  box.setText(Q(text));
  // Otherwise Qt guesses the format, and a message containing tags could be shown as rich text.
  box.setTextFormat(Qt::PlainText);
  box.setIcon(QMessageBox::NoIcon);
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  switch (buttons) {
    case Buttons::Ok:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      box.setEscapeButton(ok);
      break;
    case Buttons::OkCancel:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
      box.setEscapeButton(cancel);
      break;
    // No escape button is named here: Qt takes the single button with the No role for that, so
    // Escape answers No.
    case Buttons::YesNo:
      yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
      break;
    case Buttons::YesNoCancel:
      yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
      cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
      box.setEscapeButton(cancel);
      break;
  }
  box.setDefaultButton(yes ? yes : ok);
  box.exec();
  QAbstractButton* c = box.clickedButton();
  if (c && c == yes) return Answer::Yes;
  if (c && c == no) return Answer::No;
  if (c && c == ok) return Answer::Ok;
  // Reached when Cancel was clicked or no button is known. The answer is then the one that fits
  // the set shown: OK, No or Cancel.
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (buttons == Buttons::YesNo) return Answer::No;
  return Answer::Cancel;
}

int QtBackend::RunModal(Dialog& dialog) { return RunQtModal(dialog, ParentWidget()); }

void QtBackend::ShowModeless(Dialog& dialog, Window* over) {
  QWidget* centre = nullptr;
  // A null window, or one of another kind, makes the cast yield null, and the dialog is centred on
  // the parent instead.
  if (auto* qw = dynamic_cast<QtWindow*>(over)) centre = qw->widget();
  if (!centre) centre = ParentWidget();
  ShowQtModeless(dialog, ParentWidget(), centre);
}

std::optional<std::string> QtBackend::ChooseFile(const FileDialogSpec& spec) {
  QFileDialog dlg(ParentWidget(), Q(spec.title));
  // Qt's own dialog takes its labels from the translator installed at startup.
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.setAcceptMode(spec.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // mustExist matters only for opening; when saving, a new name is accepted in either case.
  dlg.setFileMode(spec.save ? QFileDialog::AnyFile : (spec.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
  QString filter = QtFilter(spec.filter);
  if (!filter.isEmpty()) dlg.setNameFilter(filter);
  if (!spec.defaultExt.empty()) dlg.setDefaultSuffix(Q(spec.defaultExt));
  QString dir = Q(spec.initialDir);
  if (!dir.isEmpty() && QFileInfo(dir).isDir()) dlg.setDirectory(dir);
  if (!spec.initialName.empty()) dlg.selectFile(Q(spec.initialName));
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  QStringList files = dlg.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return S(QDir::toNativeSeparators(files.front()));
}

void QtBackend::SetProfileLocation(const std::string& root, const std::string& app) {
  // Replaces the settings object, so a reference obtained earlier from Settings() must not be kept
  // across this call.
  settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, Q(root), Q(app));
}

QSettings& QtBackend::Settings() {
  if (!settings_) SetProfileLocation("vorlan", "vorlan");
  return *settings_;
}

int QtBackend::GetProfileInt(const std::string& section, const std::string& key, int fallback) {
  QVariant v = Settings().value(KeyOf(section, key));
  if (!v.isValid()) return fallback;
  bool ok = false;
  // Goes through text, as an INI file stores it: " 12 " gives 12, while "12px" or an empty value
  // gives the fallback.
  int n = v.toString().trimmed().toInt(&ok);
  return ok ? n : fallback;
}

std::string QtBackend::GetProfileString(const std::string& section, const std::string& key, const std::string& fallback) {
  QVariant v = Settings().value(KeyOf(section, key));
  // The fallback is for a missing key only; a stored empty string is returned as empty.
  return v.isValid() ? S(v.toString()) : fallback;
}

// A write-protected profile is left as it is (for root too), as every
// other file the program rewrites; its values stay as the file holds them.
bool QtBackend::ProfileWritable() { return safefile::MayWrite(S(Settings().fileName())); }

void QtBackend::WriteProfileInt(const std::string& section, const std::string& key, int value) {
  // Must come before setValue, which would change the value in memory even if the file may not be
  // written.
  if (!ProfileWritable()) return;
  Settings().setValue(KeyOf(section, key), value);
  Settings().sync();
}

void QtBackend::WriteProfileString(const std::string& section, const std::string& key, const std::string& value) {
  if (!ProfileWritable()) return;
  Settings().setValue(KeyOf(section, key), Q(value));
  Settings().sync();
}

void QtBackend::PlaySoundAsync(const std::vector<std::uint8_t>& wave) {
  if (wave.empty()) return;
  // The same bytes as last time reuse the loaded effect; other bytes need a new file and a new
  // effect.
  if (!sound_ || wave != soundData_) {
    // The sound effect plays from a file: keep the bytes in a temporary one.
    soundFile_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/vorlan_XXXXXX.wav"));
    if (!soundFile_->open()) return;
    soundFile_->write(reinterpret_cast<const char*>(wave.data()), static_cast<qint64>(wave.size()));
    // The effect reads the file by name while it is still open here, so buffered bytes have to be
    // on disk first. The file object stays a member because destroying it removes the file.
    soundFile_->flush();
    soundData_ = wave;
    sound_ = std::make_unique<QSoundEffect>();
    sound_->setSource(QUrl::fromLocalFile(soundFile_->fileName()));
  }
  // Without an audio device this stays silent.
  sound_->play();
}

bool QtBackend::OpenAddress(const std::string& address) {
  // Strict parsing rejects malformed addresses instead of repairing them. QUrl gives the scheme in
  // lower case, so the comparison below also accepts "HTTP".
  QUrl url(Q(address), QUrl::StrictMode);
  // Only web addresses: a setting must not start programs or open local files.
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) return false;
  return QDesktopServices::openUrl(url);
}

bool QtBackend::StartProgram(const std::string& program, const std::vector<std::string>& args) {
  QString prog = Q(program);
  // A program in the current directory wins; otherwise the name is passed on unchanged for the
  // system's search path.
  QFileInfo here(QDir::current(), prog);
  if (here.exists() && here.isExecutable()) prog = here.absoluteFilePath();
  QStringList a;
  for (const auto& s : args) a << Q(s);
  return QProcess::startDetached(prog, a);
}

QPrinter& QtBackend::Printer() {
  // One printer serves setup, printing and preview, so the page layout chosen in one applies to
  // the others.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

bool QtBackend::PrintSetup() {
  QPageSetupDialog dlg(&Printer(), ParentWidget());
  return dlg.exec() == QDialog::Accepted;
}

PrintResult QtBackend::PrintPage(const std::string& jobName, const PrintPageFn& draw) {
  // Without a printer (printing to a file is not offered) nothing can print.
  if (QPrinterInfo::availablePrinters().isEmpty()) return PrintResult::kFailed;
  QPrinter& printer = Printer();
  QPrintDialog dlg(&printer, ParentWidget());
  dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
  dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
  dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (dlg.exec() != QDialog::Accepted) return PrintResult::kCancelled;
  printer.setDocName(Q(jobName));
  QPainter p;
  if (!p.begin(&printer)) return PrintResult::kFailed;
  QtCanvas c(&p);
  // The drawing function gets the printable area in printer pixels: 8 x 11 inches at 600 dpi is
  // 4800 x 6600.
  QRect r = printer.pageLayout().paintRectPixels(printer.resolution());
  draw(c, Size{r.width(), r.height()});
  // Ended explicitly, because the destructor would drop the result and a job that fails on closing
  // would count as printed.
  const bool ended = p.end();
  return ended && printer.printerState() != QPrinter::Error ? PrintResult::kPrinted : PrintResult::kFailed;
}

void QtBackend::PreviewPage(const PrintPageFn& draw) {
  QPrintPreviewDialog dlg(&Printer(), ParentWidget());
  // The dialog asks for a repaint whenever its settings change, so draw can run several times and
  // must give the same page each time. Capturing it by reference works because exec() blocks until
  // the dialog closes.
  QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, [&draw](QPrinter* pr) {
    QPainter p(pr);
    QtCanvas c(&p);
    QRect r = pr->pageLayout().paintRectPixels(pr->resolution());
    draw(c, Size{r.width(), r.height()});
  });
  dlg.exec();
}

Image QtBackend::DrawPicture(Size size, const std::function<void(Canvas&)>& draw) {
  // An empty or negative size becomes 1 pixel, since QImage would otherwise be null and could not
  // be painted on.
  QImage img(std::max(1, size.width), std::max(1, size.height), QImage::Format_ARGB32);
  img.fill(Qt::white);
  {
    // The inner block destroys the canvas, and so finishes the painting, before the pixels are
    // read.
    QtCanvas c(&img);
    draw(c);
  }
  return FromQImage(img);
}

// Handlers can run inside this call, so the caller's state must be consistent before it.
void QtBackend::ProcessEvents() { QCoreApplication::processEvents(); }

bool InstallJapaneseTranslations() {
  if (!QCoreApplication::instance()) return false;
  // The application owns the translator, which has to live as long as it is installed; on failure
  // it is deleted at once.
  auto* t = new QTranslator(QCoreApplication::instance());
  if (t->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(t))
    return true;
  delete t;
  return false;
}

void QtBackend::Quit() { QCoreApplication::quit(); }

int RunEventLoop(int argc, char** argv, const std::function<bool()>& start, const std::function<void()>& finish) {
  QApplication app(argc, argv);
  // Closing the last window does not end the loop; Quit() does, and exec() then returns 0.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setAttribute(Qt::AA_DontShowIconsInMenus);
  InstallFontSubstitutions();
  InstallJapaneseTranslations();
  // Declared after the application object and therefore destroyed before it, along with the Qt
  // objects it holds.
  QtBackend backend;
  InstallBackend(&backend);
  // Stays 1 when start is empty or returns false; the loop is then skipped, but finish still runs.
  int rc = 1;
  if (start && start()) rc = app.exec();
  // The program's windows go while the toolkit still stands.
  if (finish) finish();
  // Uninstalled before the local backend goes out of scope, so no pointer to it remains installed.
  InstallBackend(nullptr);
  return rc;
}

}  // namespace ui
