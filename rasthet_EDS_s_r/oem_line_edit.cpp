#include "oem_line_edit.h"

#include <QValidator>

#include <algorithm>
#include <array>
#include <climits>

#include "oem_code_page.h"

namespace {

// Sees every edit the user makes; the line edit does not consult it for
// setText except to accept the text as it is.
class OemTypingValidator final : public QValidator {
public:
    explicit OemTypingValidator(OemLineEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& pos) const override
    {
        if (edit_->programWriting())
            return Acceptable;
        // Over the limit only by shrinking: a longer text the program wrote
        // can still be shortened, but not lengthened.
        if (input.size() > edit_->typedLimit() && input.size() >= edit_->acceptedLength())
            return Invalid;
        QString converted;
        converted.reserve(input.size());
        for (const char32_t c : input.toUcs4())
            converted += QString::fromUcs4(std::array<char32_t, 1>{oem::roundTrip(c)}.data(), 1);
        if (converted != input) {
            input = converted;
            pos = std::min(pos, static_cast<int>(input.size()));
        }
        return Acceptable;
    }

private:
    OemLineEdit* edit_;
};

}  // namespace

OemLineEdit::OemLineEdit(int typedLimit, QWidget* parent) : QLineEdit(parent), typedLimit_(typedLimit)
{
    setMaxLength(INT_MAX);  // the limit is the validator's, for typing only
    setValidator(new OemTypingValidator(this));
    // While an edit is validated, text() already holds the edited text.
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { acceptedLength_ = text.size(); });
}

void OemLineEdit::setProgramText(const QString& text)
{
    programWriting_ = true;
    setText(text);
    programWriting_ = false;
}
