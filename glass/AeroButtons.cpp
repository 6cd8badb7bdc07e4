// SPDX-License-Identifier: GPL-3.0-or-later
#include "AeroButtons.h"

#include "AeroAccessibility.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

namespace tindra {

namespace {

// A one-pixel edge: raised (highlight above and left, shadow below and right) or
// sunken (the reverse), optionally with the middle filled with the face colour.
void drawEdge(QPainter& painter, const QRect& rect, bool sunken, bool fillMiddle,
              const QPalette& palette)
{
    // The active colours are used throughout, so the edge looks the same in an inactive window.
    const QColor light = palette.color(QPalette::Active, QPalette::Light);
    const QColor dark = palette.color(QPalette::Active, QPalette::Dark);
    const QColor topLeft = sunken ? dark : light;
    const QColor bottomRight = sunken ? light : dark;
    if (fillMiddle)
        painter.fillRect(rect.adjusted(1, 1, -1, -1),
                         palette.color(QPalette::Active, QPalette::Button));
    // The top and left strips stop one pixel short, leaving the top right and bottom left corners
    // to the other colour: on a width of 23 the top strip covers x 0 to 21.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

// The content margin of a toolbar button face.
constexpr int kToolButtonContentMargin = 2;

} // namespace

TAeroSpeedButton::TAeroSpeedButton(QWidget* parent,
                                   std::shared_ptr<const GlassEnvironment> environment)
    : QWidget(parent),
      FEnvironment(environment ? std::move(environment) : GlassEnvironment::system())
{
    // Done by the button itself, so its accessible interface is registered before anyone can ask
    // for it.
    InstallGlassAccessibility();
    FGlyph.onChange = [this] { update(); };
    setGeometry(0, 0, 23, 22);
    // Mouse moves arrive also with no button held, for the hover check.
    setMouseTracking(true);
}

TAeroSpeedButton::~TAeroSpeedButton() = default;

void TAeroSpeedButton::setCaption(const QString& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    // The old accelerator is given back first, or it would go on firing for a caption that is
    // gone. "&Stop" grabs Alt+S; a caption without a mnemonic leaves the id at 0, which means none
    // held.
    if (FShortcutId != 0)
        releaseShortcut(FShortcutId);
    const QKeySequence accelerator = QKeySequence::mnemonic(caption);
    FShortcutId = accelerator.isEmpty() ? 0 : grabShortcut(accelerator);
    update();
}

void TAeroSpeedButton::setGlyph(const QImage& bitmap)
{
    FGlyph.setGlyph(bitmap);
    update();
}

void TAeroSpeedButton::setNumGlyphs(int count)
{
    // Limited before the comparison, so asking for 7 when there are already 4 changes nothing.
    if (count > 4)
        count = 4;
    if (count == FGlyph.numGlyphs())
        return;
    FGlyph.setNumGlyphs(count);
    update();
}

void TAeroSpeedButton::setGroupIndex(int index)
{
    if (index == FGroupIndex)
        return;
    FGroupIndex = index;
    // The new group hears of this button at once: if it is down, a sibling that is down comes up.
    AnnounceDown();
}

void TAeroSpeedButton::setDown(bool down)
{
    // Only a button in a group can stay down.
    if (FGroupIndex == 0)
        down = false;
    // In a group that must keep one button down, the down button refuses to come up by itself; it
    // is released by a sibling going down, through ButtonPressed.
    if (down == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = down;
    if (down) {
        // Coming from bsDown, after a mouse press, no update is asked for here; mouseReleaseEvent
        // repaints once this returns.
        if (FState == bsUp)
            update();
        FState = bsExclusive;
        // FDown has to be set by now, as the siblings read it from the sender to decide whether to
        // come up.
        AnnounceDown();
    } else {
        FState = bsUp;
        repaint();
    }
    TellActionDown();
}

void TAeroSpeedButton::setAllowAllUp(bool allow)
{
    if (allow == FAllowAllUp)
        return;
    FAllowAllUp = allow;
    // The permission belongs to the group as a whole: each sibling copies it in ButtonPressed.
    AnnounceDown();
}

void TAeroSpeedButton::setGlyphLayout(TButtonLayout layout)
{
    if (layout == FLayout)
        return;
    FLayout = layout;
    update();
}

void TAeroSpeedButton::setMargin(int margin)
{
    // -1 is the lowest margin taken; anything below it is ignored and the old one stays.
    if (margin == FMargin || margin < -1)
        return;
    FMargin = margin;
    update();
}

void TAeroSpeedButton::setSpacing(int spacing)
{
    if (spacing == FSpacing)
        return;
    FSpacing = spacing;
    update();
}

void TAeroSpeedButton::setFlat(bool flat)
{
    if (flat == FFlat)
        return;
    FFlat = flat;
    update();
}

void TAeroSpeedButton::setTransparent(bool transparent)
{
    if (transparent == FTransparent)
        return;
    FTransparent = transparent;
    update();
}

// ---- groups ----

void TAeroSpeedButton::AnnounceDown()
{
    // A group is made of direct children of one parent with the same non-zero index, so without a
    // parent there is nobody to tell.
    if (FGroupIndex == 0 || parentWidget() == nullptr)
        return;
    const auto siblings =
        parentWidget()->findChildren<TAeroSpeedButton*>(Qt::FindDirectChildrenOnly);
    for (TAeroSpeedButton* sibling : siblings)
        sibling->ButtonPressed(FGroupIndex, this);
}

void TAeroSpeedButton::ButtonPressed(int groupIndex, TAeroSpeedButton* sender)
{
    // The sender is among its parent's children too and must not release itself.
    if (groupIndex != FGroupIndex || sender == nullptr || sender == this)
        return;
    // A sender that is up only passes on its settings. The fields are set directly because setDown
    // would refuse to release a button whose group does not allow all up.
    if (sender->FDown && FDown) {
        FDown = false;
        FState = bsUp;
        if (FAction && FAction->isCheckable())
            FAction->setChecked(false);
        update();
    }
    FAllowAllUp = sender->FAllowAllUp;
}

// ---- clicks and actions ----

void TAeroSpeedButton::Click()
{
    // A listener on clicked takes the place of the action: the signal goes out and the action is
    // not triggered from here.
    if (!FAction || isSignalConnected(QMetaMethod::fromSignal(&TAeroSpeedButton::clicked))) {
        emit clicked();
        return;
    }
    if (FAction->isCheckable() && FGroupIndex != 0) {
        // Down has already settled the checked state; triggering toggles it, so it is
        // set one step back first, unseen.
        const QSignalBlocker quiet(FAction);
        // After a click that put the button down, FDown is true: the action goes back to
        // unchecked, and the trigger checks it again.
        FAction->setChecked(!FDown);
    }
    FAction->trigger();
}

void TAeroSpeedButton::TellActionDown()
{
    // The action is touched only when it disagrees, so a button and an action already in step send
    // no needless signals.
    if (FAction && FAction->isCheckable() && FGroupIndex != 0 && FAction->isChecked() != FDown)
        FAction->setChecked(FDown);
}

void TAeroSpeedButton::setAction(QAction* action)
{
    if (action == FAction)
        return;
    // Otherwise changes of the former action would still be copied into this button.
    if (FAction)
        disconnect(FAction, nullptr, this, nullptr);
    FAction = action;
    if (action == nullptr)
        return;
    // The starting point for ActionChange, which compares FDown with the checked state from before
    // a change.
    FActionChecked = action->isChecked();
    connect(action, &QAction::changed, this, [this] { ActionChange(false); });
    ActionChange(true);
}

void TAeroSpeedButton::ActionChange(bool checkDefaults)
{
    if (!FAction)
        return;
    setCaption(FAction->text());
    setEnabled(FAction->isEnabled());
    setToolTip(FAction->toolTip());
    // Without a parent, showing the button would open it as a window of its own.
    if (parentWidget() != nullptr)
        setVisible(FAction->isVisible());
    // The checked state is followed while button and action agreed before it changed.
    const bool checked = FAction->isChecked();
    // With both off and the action then checked, FDown equals the remembered false and the button
    // goes down. Had they differed before, the button would keep its own state.
    if (FAction->isCheckable() && FGroupIndex != 0 && FAllowAllUp && FDown == FActionChecked)
        setDown(checked);
    FActionChecked = checked;
    // The icon becomes the glyph, drawn on fuchsia (the bottom-left pixel, so keyed out).
    const QIcon icon = FAction->icon();
    // The action reports every change in the same way, so the key tells a new icon from a mere
    // change of text. A newly set action also supplies its icon when the button has no glyph.
    if (!icon.isNull() &&
        (icon.cacheKey() != FActionIconKey || (checkDefaults && glyph().isNull()))) {
        FActionIconKey = icon.cacheKey();
        const QList<QSize> sizes = icon.availableSizes();
        // The first size the icon lists is used, or 16 by 16 when it lists none.
        const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.first();
        QImage bitmap(size, QImage::Format_RGB32);
        bitmap.fill(QColor(0xFF, 0x00, 0xFF));
        {
            // The inner block ends the painter, so the drawing is finished before the bitmap is
            // handed on.
            QPainter painter(&bitmap);
            icon.paint(&painter, QRect(QPoint(0, 0), size));
        }
        FGlyph.setBitmap(bitmap);
        update();
    }
}

// ---- hover ----

void TAeroSpeedButton::hoverEntered()
{
    // With themes the hover is tracked for every button; without them only a flat, enabled one
    // lights up, and not while some widget holds the mouse.
    const bool themes = FEnvironment->themesEnabled();
    if (themes ||
        (FFlat && !FMouseInControl && isEnabled() && QWidget::mouseGrabber() == nullptr)) {
        FMouseInControl = true;
        if (isEnabled())
            repaint();
    }
}

void TAeroSpeedButton::hoverLeft()
{
    const bool themes = FEnvironment->themesEnabled();
    // Without themes a flat button keeps its highlight while it is being dragged; the release
    // clears FDragging and then checks the hover again.
    if (themes || (FFlat && FMouseInControl && isEnabled() && !FDragging)) {
        FMouseInControl = false;
        if (isEnabled())
            repaint();
    }
}

void TAeroSpeedButton::RecheckHover()
{
    if (!FFlat || !isEnabled())
        return;
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    // Set to the opposite of the truth on purpose: the classic branches of hoverEntered and
    // hoverLeft act only on a change. With the pointer over the button this stores false, and
    // hoverEntered then turns it true and repaints.
    FMouseInControl = under != this;
    if (FMouseInControl)
        hoverLeft();
    else
        hoverEntered();
}

void TAeroSpeedButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit mouseEntered();
    hoverEntered();
}

void TAeroSpeedButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit mouseLeft();
    hoverLeft();
}

// ---- mouse ----

bool TAeroSpeedButton::inside(QPoint point) const
{
    // The row just below the button counts as inside.
    return point.x() >= 0 && point.x() < width() && point.y() >= 0 && point.y() <= height();
}

void TAeroSpeedButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Sent before the test for the left button, so listeners hear of the other buttons too.
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // A button that is already down keeps its bsExclusive look through the press.
    if (!FDown) {
        FState = bsDown;
        update();
    }
    // Marks a press that began here; a release without it is no click.
    FDragging = true;
}

void TAeroSpeedButton::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
    if (FDragging) {
        // Dragging off the button lets it up and coming back sinks it again, while one that is
        // down looks the same wherever the pointer goes.
        const TButtonState state = FDown                                 ? bsExclusive
                                   : inside(event->position().toPoint()) ? bsDown
                                                                         : bsUp;
        if (state != FState) {
            FState = state;
            update();
        }
    } else if (!FMouseInControl) {
        // Catches a pointer that is over the button although its entry was not taken, as when
        // another widget held the mouse.
        RecheckHover();
    }
}

void TAeroSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
    if (!FDragging)
        return;
    // Cleared before RecheckHover below, since hoverLeft does nothing for a classic flat button
    // while this is set.
    FDragging = false;
    const bool click = inside(event->position().toPoint());
    if (FGroupIndex == 0) {
        FState = bsUp;
        FMouseInControl = false;
        if (click)
            update();
    } else if (click) {
        // In a group that must keep one down, clicking the down button asks for up, is refused by
        // setDown, and still counts as a click.
        setDown(!FDown);
        // Coming up has been painted by setDown; going down or staying down has not.
        if (FDown)
            repaint();
    } else {
        // The drag ended outside, so a button that was down remains down.
        if (FDown)
            FState = bsExclusive;
        repaint();
    }
    // Last, after the state is settled: listeners see the new FDown, and Click's step back for a
    // checkable action relies on it.
    if (click)
        Click();
    // What the click set off may have moved, covered or disabled the button, so the pointer's
    // place is looked up afresh.
    RecheckHover();
}

void TAeroSpeedButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press; a down button also reports it.
    mousePressEvent(event);
    // Outside a group FDown stays false, so such a button gives two clicks and no double click.
    if (event->button() == Qt::LeftButton && FDown)
        emit doubleClicked();
}

// ---- events ----

bool TAeroSpeedButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut: {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // A button that fails these tests leaves the event to the base class, so the shortcut is
        // not reported as handled.
        if (shortcut->shortcutId() == FShortcutId && isEnabled() && isVisible() && parentWidget() &&
            parentWidget()->isVisible()) {
            Click();
            return true;
        }
        break;
    }
    case QEvent::Polish:
        // Ready before the first paint.
        FGlyph.MakeStateImage(isEnabled() ? bsUp : bsDisabled);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TAeroSpeedButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        // Made ahead of the repaint below, which paints at once.
        FGlyph.MakeStateImage(isEnabled() ? bsUp : bsDisabled);
        RecheckHover();
        repaint();
        break;
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        update();
        break;
    case QEvent::PaletteChange:
        // The state images are made in the system colours.
        FGlyph.ReleaseImages();
        // Only the image for the present state is rebuilt here.
        FGlyph.MakeStateImage(FState);
        break;
    default:
        break;
    }
}

// ---- painting ----

TextFlags TAeroSpeedButton::HidePrefixFlag(const QWidget* control)
{
    // The window's style is asked, so a style set on the control alone does not change whether
    // accelerators are underlined.
    const QWidget* top = control->window();
    return top->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, top)
               ? TextFlags()
               : TextFlag::HidePrefix;
}

TextFlags TAeroSpeedButton::textFlags() const
{
    TextFlags flags = HidePrefixFlag(this);
    if (layoutDirection() == Qt::RightToLeft)
        flags |= TextFlag::RightToLeft;
    return flags;
}

bool TAeroSpeedButton::onGlass() const
{
    if (!FEnvironment->themesEnabled() || !FEnvironment->compositionEnabled())
        return false;
    // The glass sheet is the whole client area of a translucent window.
    const QWidget* form = window();
    // A button that is itself the window has no glass sheet beneath it.
    return form != this && form->testAttribute(Qt::WA_TranslucentBackground);
}

void TAeroSpeedButton::paintEvent(QPaintEvent*)
{
    // FState catches up with the enabled flag here, not in changeEvent. Dropping FDragging keeps a
    // press interrupted by disabling from ending as a click; once enabled, a button that is down
    // in its group gets bsExclusive back.
    if (!isEnabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
    const TextFlags flags = textFlags();
    if (FEnvironment->themesEnabled())
        paintThemed(painter, flags);
    else
        paintClassic(painter, flags);
}

QRect TAeroSpeedButton::paintThemedFace(QPainter& painter)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect();
    // initFrom reads hover and focus from the widget. They are cleared so that the face follows
    // FState and FMouseInControl, which can differ from Qt's own view.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On |
                      QStyle::State_HasFocus);
    const bool pressed = FState == bsDown || FState == bsExclusive;
    bool drawn = true;
    if (!isEnabled()) {
        option.state &= ~QStyle::State_Enabled;
        drawn = !FFlat; // a disabled toolbar button has no face
    } else if (pressed) {
        // A held button and one that is down in its group get the same face.
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    } else if (FMouseInControl) {
        option.state |= QStyle::State_Raised | QStyle::State_MouseOver;
    } else {
        option.state |= QStyle::State_Raised;
        drawn = !FFlat; // a toolbar button at rest has no face
    }
    if (FFlat) {
        option.state |= QStyle::State_AutoRaise;
        if (drawn)
            style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
        const int m = kToolButtonContentMargin;
        // A flat button of 23 by 22 leaves 19 by 18 for its content, whether or not a face was
        // drawn, so the content does not shift on hover.
        return rect().adjusted(m, m, -m, -m);
    }
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

void TAeroSpeedButton::paintThemed(QPainter& painter, TextFlags flags)
{
    const bool glass = onGlass();
    // The parent's background, on glass its tinted glass, is already beneath: Qt
    // paints it under every widget that does not declare itself opaque.
    const QRect paintRect = paintThemedFace(painter);
    // An int, as the glass bit is added for this drawing only; FState itself stays a plain state.
    int state = FState;
    if (glass) {
        state |= OnGlassBit;
        // Anti-aliased text where the parent paints straight to the screen.
        if (parentWidget() != nullptr)
            FGlyph.setUseGDIP(parentWidget()->testAttribute(Qt::WA_PaintOnScreen));
    }
    // The offset is zero even when pressed: here the face alone shows the press, while
    // paintClassic also moves the content.
    FGlyph.Draw(painter, paintRect, QPoint(0, 0), FCaption, FLayout, FMargin, FSpacing, state,
                FTransparent, flags, true);
}

void TAeroSpeedButton::paintClassic(QPainter& painter, TextFlags flags)
{
    const QPalette& pal = palette();
    const QColor face = pal.color(QPalette::Active, QPalette::Button);
    const bool pressed = FState == bsDown || FState == bsExclusive;
    QRect paintRect = rect();
    if (!FFlat) {
        const QBrush fill(face);
        qDrawWinButton(&painter, paintRect, pal, pressed, &fill);
        // Keeps the content clear of the two-pixel edge just drawn.
        paintRect.adjust(2, 2, -2, -2);
    } else {
        // At rest a flat button has no edge, and a transparent one gets no fill either, so the
        // parent shows through.
        if (pressed || (FMouseInControl && FState != bsDisabled))
            drawEdge(painter, paintRect, pressed, !FTransparent, pal);
        else if (!FTransparent)
            painter.fillRect(paintRect, face);
        // The edge's pixel is set aside even when no edge is drawn, so the content stays put as
        // the highlight comes and goes.
        paintRect.adjust(1, 1, -1, -1);
    }
    QPoint offset(0, 0);
    if (pressed) {
        // A button that is down gets a dotted light pattern over its face, which tells it from one
        // merely held. A flat one loses the pattern under the pointer, which makes the hover
        // visible.
        if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
            painter.fillRect(paintRect, face);
            painter.fillRect(
                paintRect, QBrush(pal.color(QPalette::Active, QPalette::Light), Qt::Dense4Pattern));
        }
        // The content moves one pixel right and down with the sunken face.
        offset = QPoint(1, 1);
    }
    FGlyph.Draw(painter, paintRect, offset, FCaption, FLayout, FMargin, FSpacing, FState,
                FTransparent, flags, false);
}

} // namespace tindra
