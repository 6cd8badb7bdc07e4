// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessibility.h"

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "HTMLCheckList.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace tindra {

namespace {

// Only the top left corner is mapped and the size is kept. A local rectangle at (10, 20) in a
// widget whose origin is at (100, 200) on screen comes out at (110, 220). Accessible interfaces
// must report screen coordinates.
QRect GlobalRect(const QWidget* widget, const QRect& local)
{
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

// Where a window's kind and a notification's words are kept for its interface.
const char* const WindowRoleProperty = "tindraAccessibleRole";
// Its presence alone makes a window a notification for WindowAccessible::notice(), so an empty
// title still counts.
const char* const NoticeTitleProperty = "tindraNoticeTitle";
// Read twice: as the window's description and as the words of the label inside it.
const char* const NoticeTextProperty = "tindraNoticeText";

// Qt's own states, less "showing" for a control the window's edge cuts off.
QAccessible::State SightedState(QAccessible::State s, const QWidget* control)
{
    // The flag is only ever added here; an offscreen state Qt has already set stays.
    if (OutOfSight(control))
        s.offscreen = true;
    return s;
}

// A part of a painted control that has no widget of its own (a spinner column,
// a list item): its parent control's interface makes and owns it.
class PartAccessible : public QAccessibleInterface
{
public:
    PartAccessible(QWidget* control, int index) : control_(control), index_(index) {}

    // The part belongs to Qt's registry, not to the widget, and can still be asked after the
    // widget is gone. The QPointer is null by then, and that is what this tells.
    bool isValid() const override { return !control_.isNull(); }
    // With no QObject behind it, Qt cannot tie the part's life to an object. That is why Parts
    // must delete it by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        // Null as long as the window has no native handle.
        return control_ ? control_->window()->windowHandle() : nullptr;
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        // Qt keeps one interface for a widget, so this finds the same one that owns the part.
        return QAccessible::queryAccessibleInterface(control_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<QWidget> control_;
    // Fixed for the part's life: it names a position, counted from 0, not a certain item. If the
    // list changes, the same part speaks for whatever stands there now.
    int index_;
};

// The parts of a control, made when first asked for and handed back to Qt's
// registry when the control's interface goes.
class Parts
{
public:
    // Deleting by id also removes the part from Qt's registry. Slots never asked for still hold 0,
    // which names no interface.
    ~Parts()
    {
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }
    // Gives the part at index and calls make() only if its slot is still empty, so that a part
    // keeps one identity over repeated questions. An index outside 0 to count - 1, such as -1 for
    // "none", gives null.
    template <class Make> QAccessibleInterface* at(int index, int count, Make make)
    {
        if (index < 0 || index >= count)
            return nullptr;
        // The slots grow but never shrink. When a count falls from 5 to 3, slots 3 and 4 keep
        // their parts; the check above hides them until the count rises again.
        if (ids_.size() < static_cast<std::size_t>(count))
            ids_.resize(static_cast<std::size_t>(count), 0);
        // Taken after the resize, which may move the ids and would leave an earlier reference
        // dangling.
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        // Registering hands the new part to Qt's registry; only the id is kept here.
        if (!id)
            id = QAccessible::registerAccessibleInterface(make());
        return QAccessible::accessibleInterface(id);
    }
    // Finds only parts that at() has made; an interface from elsewhere gives -1.
    int indexOf(const QAccessibleInterface* part) const
    {
        // uniqueId() takes a pointer that is not const, hence the cast. It gives an interface
        // without an id a new one, so 0 never comes back to match an empty slot.
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(part));
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (ids_[i] == id)
                return static_cast<int>(i);
        return -1;
    }

private:
    // One slot for each part, by its index; 0 means not made yet.
    std::vector<QAccessible::Id> ids_;
};

int PartCount(const TAdvSmoothSpinner& s)
{
    return s.columnCount();
}
int CurrentPart(const TAdvSmoothSpinner& s)
{
    return s.currentColumn();
}
// The position is in the control's own coordinates; childAt() maps it from the screen first.
int PartAt(const TAdvSmoothSpinner& s, const QPoint& pos)
{
    return s.columnAt(pos);
}
int PartCount(const THTMLCheckList& l)
{
    return l.count();
}
int CurrentPart(const THTMLCheckList& l)
{
    return l.itemIndex();
}
int PartAt(const THTMLCheckList& l, const QPoint& pos)
{
    return l.itemAt(pos);
}

// A control whose parts are its children: the spinner's columns, the list's items.
// How a control counts, points at and keeps the current part is told by the
// overloads of PartCount, CurrentPart and PartAt.
template <class Control, class Part> class ControlWithParts : public QAccessibleWidget
{
public:
    // focusInPart: the focus is on a part, never on the control as a whole.
    ControlWithParts(Control* control, QAccessible::Role role, bool focusInPart = false)
        : QAccessibleWidget(control, role), focusInPart_(focusInPart)
    {}
    // The cast holds because the constructor takes nothing but a Control.
    Control* control() const { return static_cast<Control*>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Otherwise the spinner and its current column would both claim the focus.
        // SpinnerColumnAccessible::state() reports it for the column.
        if (focusInPart_)
            s.focused = false;
        return SightedState(s, control());
    }

    // Counted anew on each call, so the children follow items added or removed.
    int childCount() const override { return PartCount(*control()); }
    QAccessibleInterface* child(int index) const override
    {
        // The lambda runs on the first request for this index only; later ones get the same part
        // back.
        return parts_.at(index, childCount(), [&] { return new Part(control(), index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return parts_.indexOf(child);
    }
    QAccessibleInterface* focusChild() const override
    {
        // Without the keyboard focus there is no focused part, although the control still has a
        // current one.
        return control()->hasFocus() ? child(CurrentPart(*control())) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Screen position to control position, then to an index, then to a part. An index that is
        // out of range ends as null in Parts::at().
        return child(PartAt(*control(), control()->mapFromGlobal(QPoint(x, y))));
    }

private:
    // Mutable because child() is const and yet makes parts on demand.
    mutable Parts parts_;
    // True for the spinner, false for the check list, where the list and its current item may both
    // report the focus.
    bool focusInPart_;
};

// --- the spinner: a group of spin boxes, one a column --------------------------

class SpinnerColumnAccessible : public PartAccessible,
                                public QAccessibleValueInterface,
                                public QAccessibleActionInterface
{
public:
    using PartAccessible::PartAccessible;

    // Null once the widget is gone, so text(), rect() and state() ask isValid() before they use
    // it.
    TAdvSmoothSpinner* spinner() const { return static_cast<TAdvSmoothSpinner*>(control_.data()); }
    const TAdvSmoothSpinnerColumn& column() const { return spinner()->column(index_); }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return column().Caption;
        case QAccessible::Value:
            // The value as the spinner words it; currentValue() gives the bare number.
            return spinner()->valueText(index_);
        default:
            return {};
        }
    }
    QRect rect() const override
    {
        return isValid() ? GlobalRect(spinner(), spinner()->columnRect(index_)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::SpinBox; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = true;
        // Both must hold: in a focused spinner whose current column is 1, column 0 reports no
        // focus.
        s.focused = spinner()->hasFocus() && spinner()->currentColumn() == index_;
        s.invisible = !spinner()->isVisible();
        s.disabled = !spinner()->isEnabled();
        // It is the whole spinner that is tested against the window's edge, not this column.
        return SightedState(s, spinner());
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The casts matter: each base has its own address within the object, and a bare "this"
        // turned into void* would be read as the wrong interface.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QVariant currentValue() const override { return spinner()->selectedValue(index_); }
    // What assistive technology sets is the user's own choice.
    void setCurrentValue(const QVariant& value) override
    {
        // Goes the way of a user's choice, and like one it is ignored while the spinner is
        // disabled.
        if (isValid() && spinner()->isEnabled())
            spinner()->selectValueByUser(index_, value.toInt());
    }
    QVariant maximumValue() const override { return column().RangeTo; }
    QVariant minimumValue() const override { return column().RangeFrom; }
    QVariant minimumStepSize() const override { return column().Step; }

    QStringList actionNames() const override
    {
        return {increaseAction(), decreaseAction(), setFocusAction()};
    }
    void doAction(const QString& action) override
    {
        // A disabled control takes no action, as it takes no keys.
        if (!isValid() || !spinner()->isEnabled())
            return;
        // The focus belongs to the widget as a whole, so this column must be made current as well.
        // With setFocus() alone, the column that was current before would be the one reported as
        // focused.
        if (action == setFocusAction()) {
            spinner()->setFocus(Qt::OtherFocusReason);
            spinner()->setCurrentColumn(index_);
            return;
        }
        // One step, round past the end on a cyclic column as the keys go.
        const int step = action == increaseAction() ? 1 : action == decreaseAction() ? -1 : 0;
        // An action of any other name has left the step at 0 and does nothing.
        if (step)
            spinner()->stepByUser(index_, step);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        // As in every spin box, whatever the drum's look.
        if (action == increaseAction())
            return {QCoreApplication::translate("Accessibility", "Up")};
        if (action == decreaseAction())
            return {QCoreApplication::translate("Accessibility", "Down")};
        return {};
    }
};

// --- the two-state slider: a button that reads as what it is for and the side --
// --- in effect ("Time of day: PM"); a check box would read a side as unchecked --

// "Time of day: PM": what the slider is for, and a side.
QString SliderName(const TAdvSmoothSlider& slider, const QString& side)
{
    if (slider.accessibleName().isEmpty())
        return side;
    return QCoreApplication::translate("Accessibility", "%1: %2")
        .arg(slider.accessibleName(), side);
}

QString SideCaption(const TAdvSmoothSlider& slider, int side)
{
    return side == 1 ? slider.captionOn() : slider.captionOff();
}

int SideInEffect(const TAdvSmoothSlider& slider)
{
    return slider.state() == TAdvSmoothSliderState::ssOn ? 1 : 0;
}

// A side of the slider (0 off, 1 on), read as the slider reads with it in effect.
// A slide tells of a focus on the side it came to: a screen reader speaks a new
// focus whole, whereas Orca 43 cannot read the name change Qt 6.4 sends (the new
// name comes as the object itself) and speaks no state of a push button.
class SliderSideAccessible : public PartAccessible, public QAccessibleActionInterface
{
public:
    using PartAccessible::PartAccessible;
    TAdvSmoothSlider* slider() const { return static_cast<TAdvSmoothSlider*>(control_.data()); }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return SliderName(*slider(), SideCaption(*slider(), index_));
        case QAccessible::Value:
            return SideCaption(*slider(), index_);
        default:
            return {};
        }
    }
    // Where the knob rests with this side in effect; a screen reader takes a part
    // with the slider's own name and place for the slider itself.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const int knob = std::min(slider()->knobWidth(), slider()->width());
        return GlobalRect(slider(), QRect(index_ == 1 ? slider()->width() - knob : 0, 0, knob,
                                          slider()->height()));
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        // Not a control of its own: Tab and the focus stay with the slider, and a
        // screen reader finds one control of that name. Orca still speaks it when
        // told the focus moved to it.
        // Only the side in effect shows, as on screen.
        s.invisible = SideInEffect(*slider()) != index_ || !slider()->isVisible();
        s.disabled = !slider()->isEnabled();
        return SightedState(s, slider());
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {toggleAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if ((action == toggleAction() || action == pressAction()) && isValid() &&
            slider()->isEnabled())
            slider()->toggleByUser();
    }
    QStringList keyBindingsForAction(const QString&) const override
    {
        return {QCoreApplication::translate("Accessibility", "Space")};
    }
};

class SliderAccessible : public QAccessibleWidget
{
public:
    explicit SliderAccessible(TAdvSmoothSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Button)
    {}
    TAdvSmoothSlider* slider() const { return static_cast<TAdvSmoothSlider*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return SliderName(*slider(), SideCaption(*slider(), SideInEffect(*slider())));
        case QAccessible::Value:
            return SideCaption(*slider(), SideInEffect(*slider()));
        case QAccessible::Description:
            return QCoreApplication::translate("Accessibility", "Switches between %1 and %2")
                .arg(slider()->captionOff(), slider()->captionOn());
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        return SightedState(QAccessibleWidget::state(), slider());
    }
    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override
    {
        return sides_.at(index, 2, [&] { return new SliderSideAccessible(slider(), index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return sides_.indexOf(child);
    }
    // The slider itself is what a pointer finds.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override
    {
        return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == toggleAction() || action == pressAction()) {
            if (slider()->isEnabled())
                slider()->toggleByUser();
        } else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == toggleAction() || action == pressAction())
            return {QCoreApplication::translate("Accessibility", "Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    mutable Parts sides_;
};

// --- the check list: a list of checkable items --------------------------------

class CheckListItemAccessible : public PartAccessible, public QAccessibleActionInterface
{
public:
    using PartAccessible::PartAccessible;
    THTMLCheckList* list() const { return static_cast<THTMLCheckList*>(control_.data()); }

    QString text(QAccessible::Text t) const override
    {
        // Leading blanks only place the text on screen.
        if (!isValid() || t != QAccessible::Name)
            return {};
        return list()->items().value(index_).trimmed();
    }
    QRect rect() const override
    {
        return isValid() ? GlobalRect(list(), list()->itemRect(index_)) : QRect();
    }
    // A list item's checked state is not spoken by every screen reader; a check
    // box's is, on focus and on change.
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid() || index_ >= list()->count())
            return s;
        s.checkable = true;
        s.checked = list()->checked(index_);
        s.selectable = true;
        s.selected = list()->itemIndex() == index_;
        s.focusable = true;
        s.focused = s.selected && list()->hasFocus();
        s.invisible = !list()->isVisible();
        s.disabled = !list()->isEnabled();
        return SightedState(s, list());
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& action) override
    {
        if (action == toggleAction() && isValid() && list()->isEnabled())
            list()->toggleByUser(index_);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == toggleAction()
                   ? QStringList{QCoreApplication::translate("Accessibility", "Space")}
                   : QStringList{};
    }
};

// --- the glass button: a push button named by its caption or its symbol -------

class GlassButtonAccessible : public QAccessibleWidget
{
public:
    explicit GlassButtonAccessible(TAdvGlassButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}
    TAdvGlassButton* button() const { return static_cast<TAdvGlassButton*>(widget()); }

    // The name is the first of three that is there: one set for accessibility, the caption, then
    // the symbol's word. Other kinds of text are left to Qt.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!button()->accessibleName().isEmpty())
            return button()->accessibleName();
        // The ampersand marks the shortcut letter and must not be read out: "&Stop" becomes
        // "Stop".
        if (!button()->text().isEmpty())
            return QString(button()->text()).remove(QLatin1Char('&'));
        // Reached only by a button without name and caption, where the painted symbol is all there
        // is to go by. With no symbol either, the name stays empty.
        switch (button()->BackGroundSymbol()) {
        case TBackGroundSymbol::bsPlay:
            return QCoreApplication::translate("Accessibility", "Play");
        case TBackGroundSymbol::bsStop:
            return QCoreApplication::translate("Accessibility", "Stop");
        case TBackGroundSymbol::bsNone:
            break;
        }
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        return SightedState(s, button());
    }
    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        // Offered only where there is a state to toggle; a plain button is just pressed.
        if (button()->isCheckable())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Both names end in the same click, so the button's own handling runs whichever of them
        // was asked for.
        if (action == pressAction() || action == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() || action == toggleAction())
            return {QCoreApplication::translate("Accessibility", "Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

// --- words read as one piece: a date in words, a notice's text ----------------

// The text interface of something a screen reader reads out but nobody edits.
class ReadOnlyText : public QAccessibleTextInterface
{
public:
    // The one thing a subclass must supply. It is asked for on each call and nothing is stored, so
    // the text is as current as its source.
    virtual QString words() const = 0;

    // The end is exclusive, while mid() wants a length: 2 to 5 of "Monday" is mid(2, 3), "nda".
    QString text(int start, int end) const override { return words().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(words().size()); }
    // An empty selection at 0, in keeping with the selection count of 0 below.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports an empty run at the offset with no attributes, as there is no formatting to tell.
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }
};

// --- the date field: one control, "Date", read as the date in words ------------

class DatePickerAccessible : public QAccessibleWidget, public ReadOnlyText
{
public:
    explicit DatePickerAccessible(TAdvDateTimePicker* picker)
        : QAccessibleWidget(picker, QAccessible::SpinBox)
    {}
    TAdvDateTimePicker* picker() const { return static_cast<TAdvDateTimePicker*>(widget()); }
    QString words() const override { return picker()->spokenDate(); }

    QString text(QAccessible::Text t) const override
    {
        // The same words as the text interface gives, so that reading the value and reading the
        // text agree. The other kinds, the name among them, come from Qt.
        if (t == QAccessible::Value)
            return words();
        return QAccessibleWidget::text(t);
    }
    using ReadOnlyText::text;
    // The field's editor and calendar are how it works inside, not more controls.
    int childCount() const override { return 0; }
    // This and the two below must agree with the child count of 0, or the inner widgets could
    // still be reached.
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Overrides what Qt derived from the widget: the field can take the focus whenever it is
        // enabled.
        s.focusable = picker()->isEnabled();
        s.focused = picker()->hasFocus(); // its editor's focus is its own
        return SightedState(s, picker());
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the text interface is added here; actions and the rest still come from the base
        // class.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
};

// --- windows: a frame, a dialog, an alert, a notification ---------------------

// The text of a notification, as the one label inside it.
class NoticeTextAccessible : public PartAccessible, public ReadOnlyText
{
public:
    using PartAccessible::PartAccessible;
    QString words() const override
    {
        // Read from the window's property on each call, so words replaced by
        // SetAccessibleNotification() are current without a new part.
        return control_ ? control_->property(NoticeTextProperty).toString() : QString();
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? words() : QString();
    }
    using ReadOnlyText::text;
    QRect rect() const override
    {
        // The text has no place of its own and reports the whole window's.
        return control_ ? QRect(control_->mapToGlobal(QPoint(0, 0)), control_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // A window that is gone counts as invisible, so no separate check is needed before the
        // state is built.
        s.invisible = !control_ || !control_->isVisible();
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : nullptr;
    }
};

// The role is fixed when the interface is made, but whether the window is a notification is looked
// up on each call. A notice adds one child made here, its text, to the window's real children.
class WindowAccessible : public QAccessibleWidget
{
public:
    WindowAccessible(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

    bool notice() const { return widget()->property(NoticeTitleProperty).isValid(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && notice())
            return widget()->property(NoticeTitleProperty).toString();
        if (t == QAccessible::Description && notice())
            return widget()->property(NoticeTextProperty).toString();
        // Reached when the window is no notice and has no title. If no label has words either, the
        // question goes on to Qt.
        if (t == QAccessible::Name && widget()->windowTitle().isEmpty()) {
            // Qt's balloon has no title of its own; its first label with words is one.
            for (const QLabel* label : widget()->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    return label->text();
        }
        return QAccessibleWidget::text(t);
    }
    // The notice's text comes last, after the real children: with 2 of them it is child 2 and the
    // count is 3.
    int childCount() const override { return QAccessibleWidget::childCount() + (notice() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        // With 2 real children, index 2 becomes part 0. Index 3 becomes part 1 of 1 and so gives
        // null.
        return notice() ? parts_.at(index - own, 1,
                                    [&] { return new NoticeTextAccessible(widget(), 0); })
                        : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The reverse of child(): part 0 behind 2 real children is index 2. The parts are asked
        // first, as Qt's own search knows nothing of them.
        const int part = parts_.indexOf(child);
        return part >= 0 ? QAccessibleWidget::childCount() + part
                         : QAccessibleWidget::indexOfChild(child);
    }

private:
    mutable Parts parts_;
};

// Qt calls this with a class name as the key and takes over the interface returned. The role
// property is checked before the class names, so a window that was told its kind keeps it even if
// it is a message box.
QAccessibleInterface* Factory(const QString& key, QObject* object)
{
    // The casts to QWidget below rely on this check.
    if (!object || !object->isWidgetType())
        return nullptr;
    // A window told its kind, whatever its class.
    const QVariant role = object->property(WindowRoleProperty);
    if (role.isValid())
        return new WindowAccessible(static_cast<QWidget*>(object),
                                    static_cast<QAccessible::Role>(role.toInt()));
    // The program's message boxes tell of something that went wrong or is missing.
    if (key == QLatin1String("QMessageBox"))
        return new WindowAccessible(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    // Qt's balloon, where the tray's "time left" shows.
    if (key == QLatin1String("QBalloonTip"))
        return new WindowAccessible(static_cast<QWidget*>(object), QAccessible::Notification);
    // The name comes from the meta object, not from a typed string, so it has the namespace in it
    // as Qt's key has.
    if (key == QLatin1String(TAdvDateTimePicker::staticMetaObject.className()))
        return new DatePickerAccessible(static_cast<TAdvDateTimePicker*>(object));
    // The last argument keeps the focus on the columns; the check list below goes without it.
    if (key == QLatin1String(TAdvSmoothSpinner::staticMetaObject.className()))
        return new ControlWithParts<TAdvSmoothSpinner, SpinnerColumnAccessible>(
            static_cast<TAdvSmoothSpinner*>(object), QAccessible::Grouping, true);
    if (key == QLatin1String(TAdvSmoothSlider::staticMetaObject.className()))
        return new SliderAccessible(static_cast<TAdvSmoothSlider*>(object));
    if (key == QLatin1String(THTMLCheckList::staticMetaObject.className()))
        return new ControlWithParts<THTMLCheckList, CheckListItemAccessible>(
            static_cast<THTMLCheckList*>(object), QAccessible::List);
    if (key == QLatin1String(TAdvGlassButton::staticMetaObject.className()))
        return new GlassButtonAccessible(static_cast<TAdvGlassButton*>(object));
    // Not one of ours: null lets Qt go on to its other ways of finding an interface.
    return nullptr;
}

void Send(QAccessibleEvent& event, int child)
{
    // A negative child means the control as a whole; 0 is already its first part.
    if (child >= 0)
        event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace

// The static's initializer runs once, however often this is called, so SetAccessibleWindowRole()
// can call it each time.
void InstallPlatformAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void NotifyAccessibleValue(QWidget* control, int child)
{
    // With nobody listening, no interface or part is made just to report a change.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        return;
    QAccessibleInterface* part = child >= 0 ? iface->child(child) : iface;
    // A number is preferred where the part has a value interface, as a spinner column does. The
    // slider and the date field have none here and send their value as text.
    QAccessibleValueInterface* value = part ? part->valueInterface() : nullptr;
    QAccessibleValueChangeEvent event(
        control, value ? value->currentValue()
                       : QVariant(part ? part->text(QAccessible::Value) : QString()));
    Send(event, child);
}

void NotifyAccessibleName(QWidget* control, int child)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(control, QAccessible::NameChanged);
    Send(event, child);
}

void NotifyAccessibleState(QWidget* control, QAccessible::State changed, int child)
{
    if (!QAccessible::isActive())
        return;
    // The flags in "changed" say which states have changed, not what they are now; that is read
    // from the interface's state().
    QAccessibleStateChangeEvent event(control, changed);
    Send(event, child);
}

void NotifyAccessibleFocus(QWidget* control, int child)
{
    // A current part may change while the focus is elsewhere; announcing it would draw the screen
    // reader away from the control in use.
    if (!QAccessible::isActive() || !control->hasFocus())
        return;
    QAccessibleEvent event(control, QAccessible::Focus);
    Send(event, child);
}

void NotifyAccessibleFocusLater(QWidget* control, int child)
{
    if (!QAccessible::isActive())
        return;
    // Runs once control is back in the event loop, and the focus is checked then, not now. With
    // the control as context, the call is dropped if the control is destroyed first.
    QTimer::singleShot(0, control, [control, child] { NotifyAccessibleFocus(control, child); });
}

void NotifyAccessibleShown(QWidget* window)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(window, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

// Call this before the window's interface is first asked for: Factory() reads the role when it
// makes the interface, and one already made keeps the role it has.
void SetAccessibleWindowRole(QWidget* window, QAccessible::Role role)
{
    InstallPlatformAccessibility();
    window->setProperty(WindowRoleProperty, static_cast<int>(role));
}

// Calling it again replaces the words. It sends no event; NotifyAccessibleShown() announces the
// window.
void SetAccessibleNotification(QWidget* window, const QString& title, const QString& text)
{
    window->setProperty(NoticeTitleProperty, title);
    window->setProperty(NoticeTextProperty, text);
    SetAccessibleWindowRole(window, QAccessible::Notification);
}

bool OutOfSight(const QWidget* control)
{
    const QWidget* window = control->window();
    // A window is not measured against itself, so it is never out of sight here.
    if (window == control)
        return false;
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    // Only a control wholly outside counts. In a window 300 wide, one starting at x = 300 is out
    // of sight, while one at 299 still shows a column and is not. A control of size 0 by 0
    // intersects nothing and counts as out of sight too.
    return !place.intersects(window->rect());
}

} // namespace tindra
