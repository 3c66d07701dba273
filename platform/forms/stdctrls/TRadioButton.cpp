#include "platform/forms/stdctrls/TRadioButton.h"

#include <QAccessibleWidget>
#include <QRadioButton>

namespace {

using TRadioWidget = TClickOnlyButton<QRadioButton>;

// Qt takes a radio button that is not auto-exclusive for a check box, and
// ours keep their own exclusivity (the program may leave none checked): a
// screen reader is told it is a radio button, with its state and caption.
class TRadioButtonAccessible final : public QAccessibleWidget {
public:
    explicit TRadioButtonAccessible(TRadioWidget* button)
        : QAccessibleWidget(button, QAccessible::RadioButton), FButton(button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Without a name of its own, the name would be that of the group box
        // around it.
        if (t == QAccessible::Name && FButton->accessibleName().isEmpty())
            return FButton->text().trimmed();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = FButton->isChecked();
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        if (name == pressAction()) {
            if (FButton->isEnabled())
                FButton->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    TRadioWidget* FButton;
};

QAccessibleInterface* RadioButtonAccessible(const QString&, QObject* object)
{
    auto* button = dynamic_cast<TRadioWidget*>(object);
    return button ? new TRadioButtonAccessible(button) : nullptr;
}

}

TRadioButton::TRadioButton(TObject* owner) : TButtonControl(owner)
{
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool checked)
{
    if (checked == Checked())
        return;
    ShowChecked(checked);
    if (!checked)
        return;
    TurnSiblingsOff();
    Click();
}

void TRadioButton::TurnSiblingsOff()
{
    const auto* parent = dynamic_cast<const TWinControl*>(Parent());
    if (!parent)
        return;
    for (TWinControl* sibling : parent->WinControls())
        if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this)
            radio->SetChecked(false);
}

QAbstractButton* TRadioButton::MakeButton() const
{
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(RadioButtonAccessible);
    return new TRadioWidget;
}
