/*
 * Keeps each dialog's control values and window placement in an ini file, one section per form
 * named by its object name. Parcourir walks the form's named widgets and hands each one to a
 * callback. SauverEtatDialogue writes one key per widget by its class, RestaurerEtatDialogue reads
 * them back, and both can add the placement through EcrirePosition and LirePosition. Every writer
 * goes through Ecrire, which opens the file, runs the writes, flushes and turns file errors into
 * false. The single-key helpers use the same section and key scheme, so their values mix with the
 * full dialog state.
 */
#include "foundation/ui/etatdialogue.h"

#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/incidentsreglages.h"
#include "foundation/inifile.h"
#include "foundation/ui/checklistbox.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/placefenetre.h"
#include "foundation/ui/radiogroup.h"
#include "foundation/ui/saisienombre.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace {

const QString ClePolice = QStringLiteral("police");
const QString CleAlignement = QStringLiteral("policealign");

// The object name is the section: two forms with the same name read and write the same keys.
QString Section(const QWidget* form)
{
    return form->objectName();
}

// These controls get a key themselves, but the walk does not descend into them, so their inner
// child widgets never get keys of their own.
bool EstComposite(const QWidget* w)
{
    return qobject_cast<const TSaisieNombre*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
           || qobject_cast<const TRadioGroup*>(w) || qobject_cast<const TColorPanel*>(w);
}

// The walk is depth first in children() order, so restore applies values in creation order. An
// unnamed container gets no key itself but is still searched.
void Parcourir(const QWidget* parent, const std::function<void(QWidget*)>& f)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Child windows, such as other dialogs, are skipped with their whole subtree.
        if (!w || w->isWindow())
            continue;
        const QString nom = w->objectName();
        if (!nom.isEmpty() && !nom.startsWith(QStringLiteral("qt_")))
            f(w);
        if (!EstComposite(w))
            Parcourir(w, f);
    }
}

// Centres on the current size; used when nothing is stored for the form.
void Centrer(QWidget* form)
{
    DonnerPlace(*form, PlaceCentree(form->size()));
}

void EcrirePosition(TIniFile& ini, const QWidget* form)
{
    const QString s = Section(form);
    int etat = 0;
    // Minimised is tested first, so a window that is both minimised and maximised is saved as 1
    // and later comes back in the normal state.
    if (form->windowState() & Qt::WindowMinimized)
        etat = 1;
    else if (FenetreMaximisee(*form))
        etat = 2;
    // Out of the normal state, the placement to come back to is the normal one.
    const QRect r = PlaceFenetre(*form);
    ini.WriteInteger(s, QStringLiteral("left"), r.x());
    ini.WriteInteger(s, QStringLiteral("top"), r.y());
    ini.WriteInteger(s, QStringLiteral("width"), r.width());
    ini.WriteInteger(s, QStringLiteral("height"), r.height());
    ini.WriteInteger(s, QStringLiteral("state"), etat);
}

void LirePosition(const TIniFile& ini, QWidget* form)
{
    const QString s = Section(form);
    // A form saved maximised comes back maximised, and goes back to its
    // normal placement, stored with it.
    const int etat = ini.ReadInteger(s, QStringLiteral("state"), 0) & 0xFF;
    // A form nobody sized yet has the size Qt gives any new widget, not one
    // of its own: its layout's then. A stored size smaller both ways than
    // the layout needs is such a size saved once: the form grows back to
    // what its layout needs.
    QSize defaut = form->size();
    if (!form->testAttribute(Qt::WA_Resized) && form->sizeHint().isValid())
        defaut = form->sizeHint();
    int width = ini.ReadInteger(s, QStringLiteral("width"), defaut.width());
    int height = ini.ReadInteger(s, QStringLiteral("height"), defaut.height());
    const QSize minimum = form->minimumSizeHint();
    // The form grows only when both stored sides are below the minimum: a stored 100x80 with a
    // minimum of 300x200 becomes 300x200, while 100x250 is kept as it is.
    if (minimum.isValid() && width < minimum.width() && height < minimum.height()) {
        width = std::max(width, minimum.width());
        height = std::max(height, minimum.height());
    }
    // The default corner centres the final size, so a form with no stored left and top opens
    // centred.
    const QPoint centre = PlaceCentree(QSize(width, height)).topLeft();
    const int left = ini.ReadInteger(s, QStringLiteral("left"), centre.x());
    const int top = ini.ReadInteger(s, QStringLiteral("top"), centre.y());
    // Only state 2 is passed on as maximised; 0 and 1 both give the normal placement.
    DonnerPlace(*form, QRect(left, top, width, height), etat == 2);
}

/// Runs a write on the file; false when it could not be saved. The dialog
/// closes all the same: why the file could not be written is told once
/// (NoterEcritureReglagesRefusee), not at every dialog.
bool Ecrire(const QString& fichier, const std::function<void(TIniFile&)>& f)
{
    try {
        // The writes of f are followed by UpdateFile; a throw from f or from UpdateFile skips to
        // the handlers and returns false.
        TIniFile ini(fichier, TEcritureIni::Differee);
        f(ini);
        ini.UpdateFile();
        return true;
    } catch (const EErreurFichier& e) {
        NoterEcritureReglagesRefusee(e);
        return false;
    } catch (const EDravolin&) {
        return false;
    }
}

}  // namespace

bool SauverEtatDialogue(const QWidget* form, const QString& fichier, bool avecPosition)
{
    return Ecrire(fichier, [&](TIniFile& ini) {
        const QString s = Section(form);
        // The ifs are independent, not chained: a widget matching several classes is written once
        // per match, and a later write under the same key replaces an earlier one.
        Parcourir(form, [&](QWidget* w) {
            const QString nom = w->objectName();
            if (auto* c = qobject_cast<QCheckBox*>(w))
                ini.WriteBool(s, nom, c->isChecked());
            if (auto* r = qobject_cast<QRadioButton*>(w))
                ini.WriteBool(s, nom, r->isChecked());
            if (auto* c = qobject_cast<QComboBox*>(w))
                ini.WriteInteger(s, nom, c->currentIndex());
            if (auto* l = qobject_cast<QListWidget*>(w))
                ini.WriteInteger(s, nom, l->currentRow());
            if (auto* n = qobject_cast<TSaisieNombre*>(w)) {
                if (n->Mode() == mLongint)
                    ini.WriteInteger(s, nom, n->ValeurI());
                else
                    ini.WriteFloat(s, nom, n->ValeurR());
            }
            if (auto* e = qobject_cast<QLineEdit*>(w))
                ini.WriteString(s, nom, e->text());
            if (auto* p = qobject_cast<TColorPanel*>(w))
                ini.WriteInteger(s, nom, p->Color());
            if (auto* g = qobject_cast<TRadioGroup*>(w))
                ini.WriteInteger(s, nom, g->ItemIndex());
            // A check-list box also gets its current row under the bare name, plus one key per
            // item: name0, name1 and so on.
            if (auto* c = qobject_cast<TCheckListBox*>(w))
                for (int i = 0; i < c->count(); ++i)
                    ini.WriteBool(s, nom + QString::number(i), c->Checked(i));
        });
        if (avecPosition)
            EcrirePosition(ini, form);
    });
}

void RestaurerEtatDialogue(QWidget* form, const QString& fichier, bool avecPosition)
{
    // Without the file or the form's section nothing is read; with placement, the form is centred
    // on its present size instead.
    if (!QFileInfo::exists(fichier)) {
        if (avecPosition)
            Centrer(form);
        return;
    }
    const TIniFile ini(fichier);
    const QString s = Section(form);
    if (!ini.SectionExists(s)) {
        if (avecPosition)
            Centrer(form);
        return;
    }
    Parcourir(form, [&](QWidget* w) {
        const QString nom = w->objectName();
        const bool existe = ini.ValueExists(s, nom);
        // Keys absent from the section leave the control at its designed value.
        if (existe) {
            if (auto* c = qobject_cast<QCheckBox*>(w))
                c->setChecked(ini.ReadBool(s, nom, c->isChecked()));
            if (auto* r = qobject_cast<QRadioButton*>(w))
                r->setChecked(ini.ReadBool(s, nom, r->isChecked()));
            if (auto* c = qobject_cast<QComboBox*>(w)) {
                const int i = ini.ReadInteger(s, nom, c->currentIndex());
                // Only -1 to count-1 is applied: -1 clears the selection, and a stored 5 on a
                // three-item combo is ignored.
                if (i >= -1 && i < c->count())
                    c->setCurrentIndex(i);
            }
            if (auto* l = qobject_cast<QListWidget*>(w)) {
                const int i = ini.ReadInteger(s, nom, l->currentRow());
                if (i >= -1 && i < l->count())
                    l->setCurrentRow(i);
            }
            if (auto* n = qobject_cast<TSaisieNombre*>(w)) {
                // The setters ignore a value outside the entry's bounds.
                if (n->Mode() == mLongint)
                    n->SetValeurI(ini.ReadInteger(s, nom, n->ValeurI()));
                else
                    n->SetValeurR(ini.ReadFloat(s, nom, n->ValeurR()));
            }
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText(ini.ReadString(s, nom, e->text()));
            if (auto* p = qobject_cast<TColorPanel*>(w))
                p->SetColor(ini.ReadInteger(s, nom, p->Color()));
            if (auto* g = qobject_cast<TRadioGroup*>(w))
                g->SetItemIndex(ini.ReadInteger(s, nom, g->ItemIndex()));
        }
        // This sits outside the existence test: every item is read with false as default, so items
        // without a key, such as ones added since the last save, become unticked.
        if (auto* c = qobject_cast<TCheckListBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                c->SetChecked(i, ini.ReadBool(s, nom + QString::number(i), false));
    });
    if (avecPosition)
        LirePosition(ini, form);
}

bool SauverPositionFenetre(const QWidget* form, const QString& fichier)
{
    return Ecrire(fichier, [&](TIniFile& ini) { EcrirePosition(ini, form); });
}

void RestaurerPositionFenetre(QWidget* form, const QString& fichier)
{
    // Missing keys fall back to LirePosition's defaults: the current or layout size and a centred
    // corner.
    LirePosition(TIniFile(fichier), form);
}

bool SauverCaseACocherIni(const QWidget* form, const QString& fichier, const QCheckBox* caseACocher)
{
    // Uses the box's object name as key, the same key SauverEtatDialogue writes for it.
    return EcrireBooleenIni(form, fichier, caseACocher->objectName(), caseACocher->isChecked());
}

void LireCaseACocherIni(const QWidget* form, const QString& fichier, QCheckBox* caseACocher, bool defaut)
{
    caseACocher->setChecked(LireBooleenIni(form, fichier, caseACocher->objectName(), defaut));
}

bool EcrireChaineIni(const QWidget* form, const QString& fichier, const QString& cle, const QString& valeur)
{
    return Ecrire(fichier, [&](TIniFile& ini) { ini.WriteString(Section(form), cle, valeur); });
}

QString LireChaineIni(const QWidget* form, const QString& fichier, const QString& cle, const QString& defaut)
{
    return TIniFile(fichier).ReadString(Section(form), cle, defaut);
}

bool EcrireEntierIni(const QWidget* form, const QString& fichier, const QString& cle, int valeur)
{
    return Ecrire(fichier, [&](TIniFile& ini) { ini.WriteInteger(Section(form), cle, valeur); });
}

int LireEntierIni(const QWidget* form, const QString& fichier, const QString& cle, int defaut)
{
    return TIniFile(fichier).ReadInteger(Section(form), cle, defaut);
}

bool EcrireReelIni(const QWidget* form, const QString& fichier, const QString& cle, double valeur)
{
    return Ecrire(fichier, [&](TIniFile& ini) { ini.WriteFloat(Section(form), cle, valeur); });
}

double LireReelIni(const QWidget* form, const QString& fichier, const QString& cle, double defaut)
{
    return TIniFile(fichier).ReadFloat(Section(form), cle, defaut);
}

bool EcrireBooleenIni(const QWidget* form, const QString& fichier, const QString& cle, bool valeur)
{
    return Ecrire(fichier, [&](TIniFile& ini) { ini.WriteBool(Section(form), cle, valeur); });
}

bool LireBooleenIni(const QWidget* form, const QString& fichier, const QString& cle, bool defaut)
{
    return TIniFile(fichier).ReadBool(Section(form), cle, defaut);
}

bool SauverAlignementPolice(const QWidget* form, const QString& fichier, int valeur)
{
    return EcrireEntierIni(form, fichier, CleAlignement, valeur);
}

int LireAlignementPolice(const QWidget* form, const QString& fichier, int defaut)
{
    return LireEntierIni(form, fichier, CleAlignement, defaut);
}

bool SauverPolice(const QWidget* form, const QString& fichier, const TPolice& police)
{
    return EcrireChaineIni(form, fichier, ClePolice, PoliceEnTexte(police));
}

TPolice LirePolice(const QWidget* form, const QString& fichier)
{
    // Starting from PoliceDefaut, any field that TexteEnPolice does not set keeps its default; a
    // missing key is read as an empty string.
    TPolice police = PoliceDefaut;
    TexteEnPolice(LireChaineIni(form, fichier, ClePolice, QString()), police);
    return police;
}

TPolice LirePoliceOuDefaut(const QWidget* form, const QString& fichier, const TPolice& defaut)
{
    const QString texte = LireChaineIni(form, fichier, ClePolice, QString());
    if (texte.isEmpty())
        return defaut;
    // Reads the fields that DecouperChamps leaves in ListeChamps: a record such as
    // Arial·350·0·255·1 gives Nom Arial, Haut 350, Angle 0, Color 255 and Style 1.
    DecouperChamps(texte);
    TPolice police;
    police.Nom = ListeChamps[0];
    police.Haut = ListeChamps.Entier(1);
    police.Angle = ListeChamps.Entier(2);
    police.Color = ListeChamps.Entier(3);
    // Only the low eight bits of the style field are kept.
    police.Style = TFontStyles(ListeChamps.Entier(4) & 0xFF);
    return police;
}
