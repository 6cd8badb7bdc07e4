// SPDX-License-Identifier: GPL-3.0-or-later
// A flat speed button for glass: a glyph and a caption, a plain push button or, with
// a group index, one of a group of toggle buttons of which at most one is down. Its
// frame shows only while the mouse is over it or while it is down. On a translucent
// window where a compositor runs it keeps the window's glass beneath it and draws its
// glyph keyed and its caption composited over that glass.
#pragma once

#include "ButtonGlyph.h"
#include "GlassEnvironment.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;

namespace tindra {

class TAeroSpeedButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int groupIndex READ groupIndex WRITE setGroupIndex)
    Q_PROPERTY(bool down READ isDown WRITE setDown)
    Q_PROPERTY(bool allowAllUp READ allowAllUp WRITE setAllowAllUp)
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent)
    Q_PROPERTY(int margin READ margin WRITE setMargin)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(int numGlyphs READ numGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(QImage glyph READ glyph WRITE setGlyph)

public:
    explicit TAeroSpeedButton(
        QWidget* parent = nullptr,
        std::shared_ptr<const GlassEnvironment> environment = GlassEnvironment::system());
    ~TAeroSpeedButton() override;

    QString caption() const { return FCaption; }
    // An ampersand makes the next character the button's keyboard accelerator.
    void setCaption(const QString& caption);

    QImage glyph() const { return FGlyph.glyph(); }
    void setGlyph(const QImage& bitmap);
    int numGlyphs() const { return FGlyph.numGlyphs(); }
    // Values above 4 are taken as 4.
    void setNumGlyphs(int count);

    int groupIndex() const { return FGroupIndex; }
    void setGroupIndex(int index);
    // Only a button with a group index goes down; a down button goes up only when
    // its group allows all up.
    bool isDown() const { return FDown; }
    void setDown(bool down);
    // Shared by the whole group: setting it on one button spreads to the others.
    bool allowAllUp() const { return FAllowAllUp; }
    void setAllowAllUp(bool allow);

    TButtonLayout glyphLayout() const { return FLayout; }
    void setGlyphLayout(TButtonLayout layout);
    // -1 centres glyph and caption; smaller values are ignored.
    int margin() const { return FMargin; }
    void setMargin(int margin);
    // Negative: automatic.
    int spacing() const { return FSpacing; }
    void setSpacing(int spacing);
    bool isFlat() const { return FFlat; }
    void setFlat(bool flat);
    bool isTransparent() const { return FTransparent; }
    void setTransparent(bool transparent);

    // The linked action: the button shows its text, enabled state, tool tip and icon
    // (as the glyph's bitmap, whose cell count stays), follows its checked state (in
    // a group that may be all up) and tells it its own Down; a click triggers it.
    QAction* action() const { return FAction; }
    void setAction(QAction* action);

    TButtonState state() const { return FState; }
    bool mouseInControl() const { return FMouseInControl; }
    bool isDragging() const { return FDragging; }
    TButtonGlyph& buttonGlyph() { return FGlyph; }
    // Whether painting now would draw on glass: themes and composition on, and the
    // button's window translucent.
    bool onGlass() const;

    // A click: emits clicked() when something listens to it, else triggers the
    // linked action (never both, as the action is the button's command). A
    // checkable action triggered by a button that can be down keeps its checked
    // state equal to Down.
    virtual void Click();
    // Settles whether the mouse is over a flat, enabled button and repaints.
    void RecheckHover();
    // Another button of the group went down (or changed its group settings).
    void ButtonPressed(int groupIndex, TAeroSpeedButton* sender);
    // HidePrefix when the control's window hides keyboard cues.
    static TextFlags HidePrefixFlag(const QWidget* control);

signals:
    void clicked();
    void doubleClicked();
    void mouseEntered();
    void mouseLeft();
    // Any button, in the button's coordinates; a double click's second press is a
    // press as well. Moves come with or without a button held.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint at);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void AnnounceDown();
    // A linked checkable action's checked state follows Down.
    void TellActionDown();
    void ActionChange(bool checkDefaults);
    void hoverEntered();
    void hoverLeft();
    bool inside(QPoint point) const;
    TextFlags textFlags() const;
    void paintThemed(QPainter& painter, TextFlags flags);
    void paintClassic(QPainter& painter, TextFlags flags);
    QRect paintThemedFace(QPainter& painter);

    std::shared_ptr<const GlassEnvironment> FEnvironment;
    int FGroupIndex = 0;
    TButtonGlyph FGlyph;
    bool FDown = false;
    bool FDragging = false;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    bool FTransparent = true;
    int FMargin = -1;
    bool FFlat = true;
    bool FMouseInControl = false;
    TButtonState FState = bsUp;

    QString FCaption;
    int FShortcutId = 0;
    QPointer<QAction> FAction;
    bool FActionChecked = false;
    qint64 FActionIconKey = 0;
};

} // namespace tindra
