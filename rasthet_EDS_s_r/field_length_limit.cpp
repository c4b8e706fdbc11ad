#include "field_length_limit.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

#include <climits>

namespace {

// A validator sees the text as the edit would leave it; Invalid makes the
// line edit undo the edit and emit inputRejected.
class LengthValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*pos*/) const override
    {
        return input.size() > fieldLengthLimit ? Invalid : Acceptable;
    }
};

}  // namespace

void limitFieldLength(QLineEdit* edit)
{
    // maxLength would cut a paste down instead of refusing it.
    edit->setMaxLength(INT_MAX);
    edit->setValidator(new LengthValidator(edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                           QStringLiteral("В поле помещается не более 1 048 576 знаков; вставка отменена."), edit);
    });
}
