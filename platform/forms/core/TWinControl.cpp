/*
 * Joins a tree of controls to Qt widgets that are made late: a control keeps its own state,
 * NeedWidget copies that state into a new widget, and later changes go to the widget only if there
 * is one. Graphic controls have no widget; they are composed into their container's back buffer,
 * while windowed children compose their own. A change marks the composition and asks Qt for a
 * repaint, and PaintWidget then composes and draws. A parent's widget must exist before a child is
 * placed on it.
 */
#include "platform/forms/core/TWinControl.h"

#include "platform/forms/core/HostWidget.h"
#include "platform/forms/core/QtFont.h"
#include "platform/forms/core/ScreenWriter.h"
#include "platform/graphics/PixelRows.h"

#include <QAccessibleWidget>
#include <QPaintEvent>

#include <algorithm>

namespace {

// The widget property that holds a role given by SetAccessibleRole.
constexpr char AccessibleRoleProperty[] = "krugoAccessibleRole";

// Null for an object without the role property leaves the choice to Qt's other factories, so
// installing this one does not change widgets that were given no role.
QAccessibleInterface* RoleAccessible(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(AccessibleRoleProperty);
    return role.isValid() ? new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt())) : nullptr;
}

}

// No widget is made here. The callbacks hold `this`, so the object must stay at its address;
// PaintLayers is called through the virtual, which lets a form's override take part.
TWinControl::TWinControl(TObject* owner)
    : TControl(owner), FOwnsWidget(true),
      FComposition([this](QImage& surface, const QRect& area) { PaintLook(surface, area); },
                   [this](QImage& surface, const TRect& clip) { PaintLayers(surface, clip); }),
      FMouse([this](int x, int y) { return ControlAtPos(x, y); })
{
}

// For a form, which is its own widget: TForm lists its QWidget base first, so that part is already
// constructed here. Clearing FOwnsWidget keeps the destructor from deleting it.
TWinControl::TWinControl(TObject* owner, QWidget& formWidget) : TWinControl(owner)
{
    FWidget = &formWidget;
    FOwnsWidget = false;
    // The form shows its font from the start: later only changes reach it.
    FWidget->setFont(ToQFont(Font()));
}

TWinControl::~TWinControl()
{
    // Children that outlive their parent must not reach back into it, and
    // their widgets must not go down with this one.
    while (!FWinControls.empty())
        FWinControls.back()->SetParent(nullptr);
    // Both loops rely on SetParent(nullptr) taking the child off the list; a child that stayed
    // would keep them running.
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    // The tab links are plain pointers, so both neighbours drop theirs. The run falls into two
    // parts; the neighbours are not joined to each other.
    if (FTabAfter)
        FTabAfter->FTabBefore = nullptr;
    if (FTabBefore)
        FTabBefore->FTabAfter = nullptr;
    SetParent(nullptr);
    if (FOwnsWidget)
        delete FWidget.data();
}

QWidget* TWinControl::Widget() const
{
    // Making the widget changes nothing the program sees of the control.
    const_cast<TWinControl*>(this)->NeedWidget();
    return FWidget;
}

QWidget* TWinControl::MakeWidget()
{
    return new THostWidget<QWidget>(*this);
}

// Climbs to the topmost windowed parent first, then makes the widgets on the way back down.
// Children are not made here; MakeWidgets does that.
void TWinControl::NeedWidget()
{
    if (FWidget)
        return;
    auto* parent = dynamic_cast<TWinControl*>(Parent());
    if (parent)
        parent->NeedWidget();
    QWidget* widget = MakeWidget();
    // Stored before the calls below, since ShowAccessibleRole and the parent's PlaceChild both
    // reach the widget through FWidget.
    FWidget = widget;
    ShowAccessibleRole();
    widget->setFont(ToQFont(Font()));
    widget->setEnabled(Enabled());
    widget->setGeometry(Left(), Top(), Width(), Height());
    if (!FAccessibleName.isEmpty())
        widget->setAccessibleName(FAccessibleName);
    ShowState();
    if (parent)
        parent->PlaceChild(*this);
    ShowTabOrder();
}

void TWinControl::SetTabAfter(TWinControl& previous)
{
    // The names tell this control's place: after B.SetTabAfter(A), B.FTabAfter is A and
    // A.FTabBefore is B, so Tab goes from A to B.
    FTabAfter = &previous;
    previous.FTabBefore = this;
    ShowTabOrder();
}

void TWinControl::ShowTabOrder()
{
    // Putting a widget on its parent puts it last in the focus chain again,
    // so the whole run of SetTabAfter is ordered after each placing.
    TWinControl* first = this;
    // The links must not form a ring, or this walk would not end.
    while (first->FTabAfter)
        first = first->FTabAfter;
    // A pair that lacks a widget is skipped. In a run A, B, C where B has none, neither pair is
    // set; NeedWidget orders the run again once B's widget is made.
    for (TWinControl* control = first; control->FTabBefore; control = control->FTabBefore)
        if (control->FWidget && control->FTabBefore->FWidget)
            QWidget::setTabOrder(control->FWidget, control->FTabBefore->FWidget);
}

void TWinControl::SetAccessibleName(const QString& name)
{
    FAccessibleName = name;
    if (FWidget)
        FWidget->setAccessibleName(name);
}

void TWinControl::SetAccessibleRole(QAccessible::Role role)
{
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(RoleAccessible);
    FAccessibleRole = role;
    if (FWidget)
        ShowAccessibleRole();
}

void TWinControl::ShowAccessibleRole()
{
    if (!FAccessibleRole)
        return;
    FWidget->setProperty(AccessibleRoleProperty, static_cast<int>(*FAccessibleRole));
    // An interface that Qt made already, when the widget told a screen
    // reader of its title or description, is made anew with the role.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(FWidget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void TWinControl::MakeWidgets()
{
    NeedWidget();
    for (TWinControl* child : FWinControls)
        child->MakeWidgets();
    // Once every widget inside is made: Tab after a page control comes
    // after the controls on its pages.
    for (TWinControl* child : FWinControls)
        child->ShowTabOrder();
}

void TWinControl::ReleaseSurfaces()
{
    FComposition.Release();
    for (TWinControl* child : FWinControls)
        child->ReleaseSurfaces();
}

// Both widgets must exist. Qt hides a widget when its parent changes and moves it to the new
// parent's origin, so geometry and visibility are set again afterwards.
void TWinControl::PlaceChild(TWinControl& child)
{
    QWidget& widget = *child.FWidget;
    widget.setParent(FWidget);
    widget.setGeometry(child.Left(), child.Top(), child.Width(), child.Height());
    widget.setVisible(child.Visible());
}

bool TWinControl::ParentShowing() const
{
    // A control put on a form that shows gets its widget at once, as the
    // form's own were made when it was shown.
    const auto* parent = dynamic_cast<const TWinControl*>(Parent());
    // The whole window is asked, not the parent alone: a control put on a hidden page of a visible
    // form still gets its widget at once.
    return parent && parent->FWidget && parent->FWidget->window()->isVisible();
}

// Searches from the last control inserted, the topmost. Hidden and disabled controls are passed
// over, so the mouse reaches what lies beneath them.
TGraphicControl* TWinControl::ControlAtPos(int x, int y) const
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if ((*it)->Visible() && (*it)->Enabled() && (*it)->BoundsRect().Contains(x, y))
            return *it;
    return nullptr;
}

void TWinControl::Invalidate()
{
    FComposition.InvalidateAll();
    if (FWidget)
        FWidget->update();
}

bool TWinControl::Focused() const
{
    return FWidget && FWidget->hasFocus();
}

void TWinControl::SetFocus()
{
    Widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::InsertControl(TControl& control)
{
    // Taking it out first prevents a double entry and moves a control inserted again to the end of
    // its list.
    RemoveControl(control);
    if (auto* windowed = dynamic_cast<TWinControl*>(&control))
        FWinControls.push_back(windowed);
    else if (auto* graphic = dynamic_cast<TGraphicControl*>(&control))
        FControls.push_back(graphic);
}

void TWinControl::RemoveControl(TControl& control)
{
    std::erase(FWinControls, &control);
    std::erase(FControls, &control);
    FMouse.Forget(control);
}

void TWinControl::InvalidateRect(const TRect& rect)
{
    const QRect area(rect.Left, rect.Top, rect.Width(), rect.Height());
    if (FComposition.Invalidate(area) && FWidget)
        FWidget->update(area);
}

void TWinControl::DoAllAutoSize()
{
    for (TGraphicControl* control : FControls)
        control->DoAllAutoSize();
    for (TWinControl* control : FWinControls)
        control->DoAllAutoSize();
    TControl::DoAllAutoSize();
}

void TWinControl::UpdateNow()
{
    FComposition.SetSize(FWidget ? FWidget->size() : QSize());
    FComposition.Compose();
}

// The image stays the composition's own. It is composed here only when its size differs from the
// widget's; otherwise changes still pending are not yet in it.
QImage* TWinControl::Surface()
{
    if (!FWidget)
        return nullptr;
    if (FComposition.Size() != FWidget->size())
        UpdateNow();
    return &FComposition.Surface();
}

// Each container asks its parent until a form's override answers; a control without a parent has
// no key.
std::optional<TColor> TWinControl::WindowColorKey() const
{
    return Parent() ? Parent()->WindowColorKey() : std::nullopt;
}

bool TWinControl::FormActive() const
{
    return Parent() && Parent()->FormActive();
}

void TWinControl::SendPaletteMessage()
{
    // Composes at once, whereas PostPaletteMessage only marks the content and leaves composing to
    // the next paint.
    Invalidate();
    UpdateNow();
}

void TWinControl::PostPaletteMessage()
{
    Invalidate();
}

void TWinControl::PaintLook(QImage& surface, const QRect& area)
{
    // The area may reach past the surface: on one of 100 x 50, a 20 x 20 area at (90, 40) is cut
    // to 10 x 10.
    const QRect inside = area.intersected(surface.rect());
    FillRuns(surface, inside.left(), inside.top(), inside.width(), inside.height(), ToQRgb(Color()));
}

void TWinControl::PaintLayers(QImage& surface, const TRect& clip)
{
    TComposition::PaintControls(FControls, surface, clip);
}

void TWinControl::PaintWidget(QPaintEvent& event)
{
    UpdateNow();
    TScreenWriter::Draw(*FWidget, FComposition.Surface(), event.region());
}

// The way back from BoundsChanged: here the widget's geometry is taken over into the control.
void TWinControl::WidgetResized()
{
    const QRect geometry = FWidget->geometry();
    TakeBounds(geometry.x(), geometry.y(), geometry.width(), geometry.height());
    FComposition.SetSize(FWidget->size());
}

void TWinControl::BoundsChanged(const TRect&)
{
    if (FWidget)
        FWidget->setGeometry(Left(), Top(), Width(), Height());
}

void TWinControl::VisibleChanged()
{
    // Without a parent the widget would appear as a window of its own, so it stays hidden. A
    // form's widget is left to TForm's override.
    if (FWidget && FOwnsWidget)
        FWidget->setVisible(Visible() && Parent());
}

void TWinControl::EnabledChanged()
{
    if (FWidget)
        FWidget->setEnabled(Enabled());
    Invalidate();
}

void TWinControl::FontChanged()
{
    if (FWidget)
        FWidget->setFont(ToQFont(Font()));
    for (TControl* child : FWinControls)
        child->ParentFontChanged();
    for (TControl* child : FControls)
        child->ParentFontChanged();
}

void TWinControl::ColorChanged()
{
    for (TControl* child : FWinControls)
        child->ParentColorChanged();
    for (TControl* child : FControls)
        child->ParentColorChanged();
    Invalidate();
}

void TWinControl::ParentChanged(TControlHost*)
{
    if (!FOwnsWidget)
        return;
    if (!FWidget) {
        // On a form not yet shown nothing is made; the form's first showing calls MakeWidgets for
        // the whole tree.
        if (ParentShowing())
            MakeWidgets();
        return;
    }
    if (auto* parent = dynamic_cast<TWinControl*>(Parent())) {
        parent->NeedWidget();
        parent->PlaceChild(*this);
        ShowTabOrder();
        return;
    }
    // Detached, the widget no longer goes down with the old parent's and is kept, hidden, for the
    // next parent.
    FWidget->setParent(nullptr);
    FWidget->setGeometry(Left(), Top(), Width(), Height());
    FWidget->setVisible(false);
}
