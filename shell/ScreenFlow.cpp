#include "shell/ScreenFlow.h"

#include "shell/Form1.h"
#include "shell/Form6.h"
#include "shell/PageForm.h"

using namespace Qt::StringLiterals;

namespace flow {

void showStartWindow()
{
    Forms::show(Forms::load<Form1>(u"Form1"_s, [] { return new Form1; }));
}

void showPage(int ordinal)
{
    const QString name = PageForm::windowName(ordinal);
    Forms::show(Forms::load<PageForm>(name, [ordinal] { return new PageForm(ordinal); }));
}

void showResultWindow()
{
    Forms::show(Forms::load<Form6>(u"Form6"_s, [] { return new Form6; }));
}

} // namespace flow
