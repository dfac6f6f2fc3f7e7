/*
 * Builds a Qt dialog from a Dialog's template and keeps the widgets and that model in step. Edits
 * by the user go to the model through the signal handlers, and changes in the model come back
 * through ControlChanged and Push, with syncing_ stopping one direction from echoing into the
 * other. RunInit comes before the widgets are built, so they start from the initialised values. A
 * modal dialog lives on the stack of RunQtModal, while a modeless one lives on the heap and is
 * deleted after Hide.
 */
#include "platform/qt/qt_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <map>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_window.h"

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// Holds a reference to the Dialog, which must therefore outlive the widget.
class PictureWidget final : public QWidget {
 public:
  PictureWidget(Dialog& d, int id, QWidget* parent) : QWidget(parent), d_(d), id_(id) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QtCanvas c(&p);
    d_.PaintPicture(id_, c, Size{width(), height()});
  }

 private:
  Dialog& d_;
  int id_;
};

class QtDialog final : public QDialog, public DialogPeer {
 public:
  QtDialog(Dialog& d, QWidget* parent, bool modal) : QDialog(parent), d_(d), modal_(modal) {
    setWindowTitle(Q(d.Template().caption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    InstallFontSubstitutions();
    QFont f(Q(d.Template().font));
    // Qt rejects a point size of zero or less, so such a template gets 9.
    f.setPointSize(d.Template().pointSize > 0 ? d.Template().pointSize : 9);
    setFont(f);
    QFontMetrics fm(f);
    // The template measures in units of a quarter of the average character width and an eighth of
    // the font height. Both bases must be set before X and Y are used.
    bx_ = std::max(1, fm.averageCharWidth());
    by_ = std::max(1, fm.height());
    Size s = d.Template().size;
    setFixedSize(X(s.width), Y(s.height));
    Build();
    // Attached after Build, so that widgets_ is filled by the time the model can report changes to
    // this peer.
    d_.AttachPeer(this);
  }
  ~QtDialog() override {
    if (attached_) d_.DetachPeer();
  }

  // DialogPeer
  void ControlChanged(int id) override {
    // Setting a widget's value fires its change signal, which would otherwise be written back to
    // the model as the user's edit. A change reported while Push is running is dropped.
    if (syncing_) return;
    syncing_ = true;
    Push(id);
    syncing_ = false;
  }
  void Repaint() override { update(); for (auto& [id, w] : widgets_) w->update(); }
  // For a modal dialog, done ends the exec loop in RunQtModal. A modeless dialog has no caller
  // waiting, so the result goes unused here.
  void End(int result) override {
    if (modal_) {
      done(result);
    } else {
      Hide();
    }
  }
  void Hide() override {
    if (attached_) {
      // Cleared first, so that neither a second Hide nor the destructor detaches again.
      attached_ = false;
      d_.DetachPeer();
    }
    hide();
    // Deletion waits for the event loop because Hide may be running inside a signal from one of
    // the dialog's own widgets.
    if (!modal_) deleteLater();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QDialog::paintEvent(e);
    if (!d_.HasBackgroundPaint()) return;
    QPainter p(this);
    QtCanvas c(&p);
    d_.PaintBackground(c, Size{width(), height()});
  }
  // Qt calls this for Escape and for the window's close button. It goes to the model as a click on
  // Cancel, and the dialog stays open until the model calls End or Hide.
  void reject() override { d_.ClickButton(kIdCancel); }
  void accept() override { d_.ClickButton(kIdOk); }

 private:
  // With bx_ 7, 50 units give 50 * 7 / 4 = 87 pixels, rounded down.
  int X(int dlu) const { return dlu * bx_ / 4; }
  int Y(int dlu) const { return dlu * by_ / 8; }
  QRect R(const Rect& r) const { return QRect(X(r.left), Y(r.top), X(r.Width()), Y(r.Height())); }

  void Build() {
    QButtonGroup* group = nullptr;
    for (const Control& c : d_.Template().controls) {
      QWidget* w = nullptr;
      const int id = c.id;
      switch (c.kind) {
        case ControlKind::Static: {
          // A control with a negative id takes its text from the template and is not entered in
          // widgets_, so Push cannot reach it later.
          auto* l = new QLabel(Q(id >= 0 ? d_.Text(id) : c.text), this);
          l->setWordWrap(true);
          Qt::Alignment a = (c.style & kCenter) ? Qt::AlignHCenter : (c.style & kRightAlign) ? Qt::AlignRight : Qt::AlignLeft;
          l->setAlignment(a | Qt::AlignTop);
          if (c.style & kBorder) l->setFrameShape(QFrame::Box);
          w = l;
          break;
        }
        case ControlKind::Edit: {
          if (c.style & kMultiLine) {
            auto* e = new QPlainTextEdit(this);
            e->setPlainText(Q(d_.Text(id)));
            e->setReadOnly(c.style & kReadOnly);
            e->setVerticalScrollBarPolicy((c.style & kVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
            QObject::connect(e, &QPlainTextEdit::textChanged, [this, e, id] {
              if (!syncing_) d_.UserSetText(id, S(e->toPlainText()));
            });
            w = e;
          } else {
            auto* e = new QLineEdit(Q(d_.Text(id)), this);
            e->setReadOnly(c.style & kReadOnly);
            QObject::connect(e, &QLineEdit::textChanged, [this, id](const QString& t) {
              if (!syncing_) d_.UserSetText(id, S(t));
            });
            w = e;
          }
          break;
        }
        case ControlKind::CheckBox: {
          auto* b = new QCheckBox(Q(d_.Text(id)), this);
          b->setChecked(d_.Checked(id));
          QObject::connect(b, &QCheckBox::toggled, [this, id](bool on) {
            if (!syncing_) d_.UserSetCheck(id, on);
          });
          w = b;
          break;
        }
        case ControlKind::Radio: {
          // A radio button joins the current group until one with kGroupStart opens the next.
          // Controls of other kinds in between do not end the group.
          if ((c.style & kGroupStart) || !group) {
            group = new QButtonGroup(this);
            group->setExclusive(true);
          }
          auto* b = new QRadioButton(Q(d_.Text(id)), this);
          group->addButton(b);
          // The starting value is set before the button's signal is connected, so that filling it
          // in is not reported as a click. The other kinds keep the same order.
          b->setChecked(d_.Checked(id));
          QObject::connect(b, &QRadioButton::toggled, [this, id](bool on) {
            if (!syncing_) d_.UserSetCheck(id, on);
          });
          w = b;
          break;
        }
        case ControlKind::ListBox: {
          auto* l = new QListWidget(this);
          for (const std::string& item : d_.ListItems(id)) l->addItem(Q(item));
          l->setCurrentRow(d_.ListSelection(id));
          QObject::connect(l, &QListWidget::currentRowChanged, [this, id](int row) {
            if (syncing_) return;
            // The model gets the new row before SelectList, so code reacting to the selection sees
            // the current one.
            d_.UserSetListSelection(id, row);
            d_.SelectList(id);
          });
          QObject::connect(l, &QListWidget::itemDoubleClicked, [this, id](QListWidgetItem*) { d_.DoubleClickList(id); });
          w = l;
          break;
        }
        case ControlKind::Picture:
          w = new PictureWidget(d_, id, this);
          break;
        case ControlKind::Button: {
          auto* b = new QPushButton(Q(id >= 0 ? d_.Text(id) : c.text), this);
          // Otherwise Qt lets a focused push button take over Enter from the one marked kDefault.
          b->setAutoDefault(false);
          if (c.style & kDefault) b->setDefault(true);
          QObject::connect(b, &QPushButton::clicked, [this, id] { d_.ClickButton(id); });
          w = b;
          break;
        }
        case ControlKind::GroupBox: {
          auto* g = new QGroupBox(Q(c.text), this);
          // The box covers the area of the controls inside it, so it goes to the bottom of the
          // stack where it cannot hide them or take their clicks.
          g->lower();
          w = g;
          break;
        }
      }
      if (!w) continue;
      w->setGeometry(R(c.rect));
      if (id >= 0) {
        w->setEnabled(d_.Enabled(id));
        widgets_[id] = w;
      }
    }
  }

  // Copies the model's value of id into its widget.
  void Push(int id) {
    auto it = widgets_.find(id);
    if (it == widgets_.end()) return;
    QWidget* w = it->second;
    w->setEnabled(d_.Enabled(id));
    if (auto* l = dynamic_cast<QLabel*>(w)) l->setText(Q(d_.Text(id)));
    else if (auto* e = dynamic_cast<QLineEdit*>(w)) {
      // Setting the text moves the cursor, so a field whose text already matches, as after typing,
      // is left alone.
      if (S(e->text()) != d_.Text(id)) e->setText(Q(d_.Text(id)));
    } else if (auto* e2 = dynamic_cast<QPlainTextEdit*>(w)) {
      if (S(e2->toPlainText()) != d_.Text(id)) e2->setPlainText(Q(d_.Text(id)));
    } else if (auto* b = dynamic_cast<QAbstractButton*>(w)) {
      b->setText(Q(d_.Text(id)));
      if (b->isCheckable()) b->setChecked(d_.Checked(id));
    } else if (auto* lw = dynamic_cast<QListWidget*>(w)) {
      // Clearing and refilling changes the current row, so this relies on the syncing_ flag that
      // ControlChanged sets around Push.
      lw->clear();
      for (const std::string& item : d_.ListItems(id)) lw->addItem(Q(item));
      lw->setCurrentRow(d_.ListSelection(id));
    }
  }

  Dialog& d_;
  bool modal_;
  bool attached_ = true;
  bool syncing_ = false;
  int bx_ = 7, by_ = 14;
  std::map<int, QWidget*> widgets_;
};

}  // namespace

int RunQtModal(Dialog& d, QWidget* parent) {
  // A dialog that closes without setting a result counts as cancelled. Set before RunInit so that
  // initialisation can still change it.
  d.SetResult(kIdCancel);
  d.RunInit();
  QtDialog dlg(d, parent, true);
  // The return value is not used, because the result is read from the model.
  int r = dlg.exec();
  if (d.IsShowing()) d.DetachPeer();
  (void)r;
  return d.Result();
}

void ShowQtModeless(Dialog& d, QWidget* parent, QWidget* centreOver) {
  d.RunInit();
  auto* dlg = new QtDialog(d, parent, false);
  if (centreOver) {
    // The view is a child: its centre in screen coordinates.
    const QPoint c = centreOver->mapToGlobal(centreOver->rect().center());
    const QSize size = dlg->frameGeometry().size();
    // A centre at (500, 400) and a size of 300 by 200 put the corner at (350, 300), before
    // KeepOnScreen shifts it if needed.
    dlg->move(KeepOnScreen(QRect(c - QPoint(size.width() / 2, size.height() / 2), size)).topLeft());
  }
  dlg->show();
}

}  // namespace ui
