/*
 * Shows the question and the message boxes as SetupForm windows. run builds the dialog's form and
 * passes its presses on to the SetupDialog, keeping a pointer to the form meanwhile so that any
 * message shown in the middle is placed over it. showMessage runs a form whose only button, or its
 * closing, ends it.
 */
#include "stub/SetupWindow.h"

#include "stub/SetupForm.h"
#include "stub/SetupLayout.h"

namespace corvala::stub {

SetupDialog::Result SetupWindow::run(SetupDialog& dialog)
{
    SetupForm form(m_display, m_font,
                   SetupLayout::dialog(m_font, dialog.question(), SetupDialog::makeCurrentText(), dialog.where()),
                   SetupDialog::caption(), SetupForm::Kind::Dialog);
    form.setChecked(SetupLayout::MakeCurrent, dialog.tick() == SetupDialog::Tick::Ticked);
    // Set only while the form lives and cleared before it is destroyed, so a message never gets a
    // stale owner.
    m_dialog = &form;
    form.run(
        [&](int id) {
            if (id == SetupLayout::Yes) {
                dialog.setTick(form.checked(SetupLayout::MakeCurrent) ? SetupDialog::Tick::Ticked
                                                                      : SetupDialog::Tick::Clear);
                dialog.pressYes();
                // When Yes leaves the dialog Open, as a failed copy does, the form takes the
                // keyboard back and the run goes on.
                if (dialog.result() == SetupDialog::Result::Open) {
                    form.takeFocus();
                }
            } else if (id == SetupLayout::No) {
                dialog.pressNo();
            }
            return dialog.result() != SetupDialog::Result::Open;
        },
        SetupLayout::No);
    m_dialog = nullptr;
    return dialog.result();
}

void SetupWindow::showMessage(MessageIcon icon, const std::string& text)
{
    SetupForm message(m_display, m_font, SetupLayout::message(m_font, icon, text), SetupDialog::caption(),
                      SetupForm::Kind::Message, m_dialog != nullptr ? m_dialog->window() : 0);
    // Any press ends the box, and Escape or closing also map to OK.
    message.run([](int) { return true; }, SetupLayout::Ok);
}

} // namespace corvala::stub
