/*
 * Builds forms out of named controls. Nomme creates and names any widget, and the label, button,
 * OK/Annuler/Aide row and tree-plus-pages helpers build on it. DisposerPagesArbre expects the
 * widgets made by CreerPagesArbre and the row made by RangeeOKAnnulerAide. The remaining functions
 * turn a memo's text into lines and back, force a button's check state through exclusive sets, and
 * read a form's stored font with a fallback.
 */
#include "foundation/ui/controlesnommes.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

QLabel* Etiquette(const QString& nom, const QString& texte, QWidget* parent)
{
    return Nomme<QLabel>(nom, texte, parent);
}

QString EntreParentheses(const QString& texte)
{
    return QStringLiteral("( ") + texte + QStringLiteral(" )");
}

void ForcerCoche(QAbstractButton* bouton, bool coche)
{
    // When the state already matches, nothing is called, so no toggled signal is sent.
    if (bouton->isChecked() == coche)
        return;
    // Checking is always accepted, even in an exclusive set, where Qt itself unchecks the
    // previously checked button.
    if (coche) {
        bouton->setChecked(true);
        return;
    }
    QButtonGroup* groupe = bouton->group();
    const bool exclusifGroupe = groupe && groupe->exclusive();
    const bool exclusifAuto = bouton->autoExclusive();
    // An exclusive group and an auto-exclusive button both refuse to uncheck their checked button.
    // Both rules are lifted around setChecked(false) and then restored to the values they had
    // before, not forced on.
    if (exclusifGroupe)
        groupe->setExclusive(false);
    bouton->setAutoExclusive(false);
    bouton->setChecked(false);
    bouton->setAutoExclusive(exclusifAuto);
    if (exclusifGroupe)
        groupe->setExclusive(true);
}

TRangeeOKAnnulerAide RangeeOKAnnulerAide(QDialog* dialogue, const QString& sujetAide)
{
    TRangeeOKAnnulerAide r;
    r.OK = Bouton(QStringLiteral("BitBtn1"), QStringLiteral("OK"), dialogue);
    r.OK->setProperty(ProprieteGenreGlyphe, QStringLiteral("Ok"));
    r.OK->setDefault(true);
    r.Annuler = Bouton(QStringLiteral("BitBtn2"), QStringLiteral("Annuler"), dialogue);
    r.Annuler->setProperty(ProprieteGenreGlyphe, QStringLiteral("Cancel"));
    r.Aide = Bouton(QStringLiteral("BitBtn3"), QStringLiteral("Aide"), dialogue);
    r.Aide->setProperty(ProprieteGenreGlyphe, QStringLiteral("Help"));
    r.Rangee = new QHBoxLayout;
    r.Rangee->addStretch(1);
    for (QPushButton* b : {r.OK, r.Annuler, r.Aide}) {
        b->setMinimumWidth(80);
        r.Rangee->addWidget(b);
    }
    QObject::connect(r.Annuler, &QPushButton::clicked, dialogue, &QDialog::reject);
    // The topic is captured by value, so the help button keeps its own copy after the caller's
    // string is gone.
    QObject::connect(r.Aide, &QPushButton::clicked, dialogue,
                     Garde([sujetAide] { AfficherAide(LangueActive(), sujetAide); }));
    return r;
}

TPagesArbre CreerPagesArbre(QDialog* dialogue)
{
    TPagesArbre p;
    p.TV = Nomme<QTreeWidget>(QStringLiteral("TV"), dialogue);
    p.TV->setFixedWidth(110);
    p.PC = Nomme<VIzoZuviVorivod>(QStringLiteral("PC"), dialogue);
    return p;
}

void DisposerPagesArbre(QDialog* dialogue, const TPagesArbre& pages, QHBoxLayout* rangee)
{
    auto* haut = new QHBoxLayout;
    haut->addWidget(pages.TV);
    haut->addWidget(pages.PC, 1);
    auto* forme = new QVBoxLayout(dialogue);
    forme->setContentsMargins(6, 6, 6, 6);
    forme->addLayout(haut, 1);
    forme->addLayout(rangee);
}

QStringList LignesMemo(const QPlainTextEdit* memo)
{
    // The raw text keeps no-break spaces, which toPlainText turns into blanks.
    QString texte = memo->document()->toRawText();
    // Both Unicode separators become plain line feeds, so a single split covers every kind of
    // break the document holds.
    texte.replace(QChar::ParagraphSeparator, u'\n');
    texte.replace(QChar::LineSeparator, u'\n');
    if (texte.isEmpty())
        return {};
    // A single trailing break is dropped, so text ending in a break, as AffecterLignesMemo writes
    // it, yields no extra empty line. For example, "a\nb\n" gives ["a","b"], while "a\n\n" gives
    // ["a",""].
    if (texte.endsWith(u'\n'))
        texte.chop(1);
    return texte.split(u'\n');
}

void AffecterLignesMemo(QPlainTextEdit* memo, const QStringList& lignes)
{
    QString texte;
    // Every line, the last one included, gets its own break. For example, ["a",""] becomes
    // "a\n\n", which LignesMemo reads back as the same two lines.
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
