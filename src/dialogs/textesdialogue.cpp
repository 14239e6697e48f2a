#include "dialogs/textesdialogue.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/ui/etatdialogue.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QStringList LignesMemo(const QPlainTextEdit* memo)
{
    // The raw text keeps no-break spaces, which toPlainText turns into blanks.
    QString texte = memo->document()->toRawText();
    texte.replace(QChar::ParagraphSeparator, u'\n');
    texte.replace(QChar::LineSeparator, u'\n');
    if (texte.isEmpty())
        return {};
    if (texte.endsWith(u'\n'))
        texte.chop(1);
    return texte.split(u'\n');
}

void AffecterLignesMemo(QPlainTextEdit* memo, const QStringList& lignes)
{
    QString texte;
    for (const QString& l : lignes)
        texte += l + u'\n';
    memo->setPlainText(texte);
}

TPolice LirePoliceEtat(const QWidget* form)
{
    try {
        return LirePolice(form, NomFichierIni(4));
    } catch (const EDravolin&) {
        // A damaged value in the settings must not keep the dialog from opening.
        return PoliceDefaut;
    }
}
