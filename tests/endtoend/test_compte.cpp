// The program as an ordinary account runs it (compte.h): a document the user
// made read-only opens and closes without a box, while the program replaces
// its own files made from it (the preview picture, the daily copy) at every
// close; Save As from it writes a file of the user's that the next Ctrl+S
// writes again. Files another account left where the user works: its links
// in the place of the document's copies lead no copy into the user's own
// files, and root's preview picture in the user's settings folder is
// replaced. The auto-save that cannot write a document (read-only, or in a
// folder the user cannot write) or its copies (another account's link on
// their way, a backup folder read-only or missing) says so once in the
// journal, not in a box at every tick.

#include "aidesdocument.h"
#include "compte.h"
#include "liensetrangers.h"
#include "programme.h"

#include "editor/sauvegarde.h"
#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/ui/htmljournal.h"
#include "schematic/schema.h"
#include "support/echecsecriture.h"
#include "support/gardevaleur.h"
#include "support/horlogefixe.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QTimer>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace e2e;

/// The inode and the permission bits of a file; none when it is missing.
struct TEtat
{
    ino_t Inode = 0;
    mode_t Mode = 0;
    bool operator==(const TEtat&) const = default;
};

TEtat Etat(const QString& AFichier)
{
    struct stat e;
    if (::stat(QFile::encodeName(AFichier).constData(), &e) != 0)
        return {};
    return {e.st_ino, mode_t(e.st_mode & 07777)};
}

bool Chmod(const QString& AChemin, mode_t AMode)
{
    return ::chmod(QFile::encodeName(AChemin).constData(), AMode) == 0;
}

class Compte : public ProgrammeTest
{
protected:
    void SetUp() override
    {
        if (::geteuid() == 0)
            GTEST_SKIP() << "runs as an ordinary account: test_endtoend --compte";
        ProgrammeTest::SetUp();
        // The start's question about the association is not these tests'.
        Options.Demarre.VerifierAssociation = false;
        FUmask = ::umask(022);
    }
    void TearDown() override
    {
        ProgrammeTest::TearDown();
        ::umask(FUmask);
    }

private:
    mode_t FUmask = 022;
};

TEST_F(Compte, UnDocumentEnLectureSeuleSeFermeSansBoite)
{
    // The document made read-only (0444, 0440, 0400), opened and closed
    // twice, the daily copy asked for: no box. Each close writes the preview
    // and the daily copy anew (a new file), read as the document is read and
    // written by the user; the first close replaces a preview that an
    // earlier version of the program left read-only.
    THorlogeFixe horloge(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    const TGardeValeur<QString> format(OptionDossier.FormatDate, QStringLiteral("dd/mm/yyyy"));
    Options.Bak.CopieJour = true;
    Options.Bak.AutreDossier = false;
    Options.AfficherApercuMDI = true;
    for (const mode_t mode : {mode_t(0444), mode_t(0440), mode_t(0400)}) {
        SCOPED_TRACE(mode);
        const QString nom = QStringLiteral("lecture%1").arg(mode, 0, 8);
        const QString dossier = NouveauDossier(nom);
        const QString doc = dossier + u'/' + nom + QStringLiteral(".dv5");
        EcrireDocumentUneFeuille(doc);
        ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), mode), 0);
        const QString apercu = NomFichierApercu(doc);
        const QString jour = dossier + u'/' + nom + QStringLiteral(" - Sauvegarde 05-03-2024.dv5");
        ASSERT_TRUE(EcrireOctets(apercu, "un aperçu d'avant"));
        ASSERT_EQ(::chmod(QFile::encodeName(apercu).constData(), 0444), 0);
        for (int fois = 1; fois <= 2; ++fois) {
            SCOPED_TRACE(fois);
            const TEtat avant[] = {Etat(apercu), Etat(jour)};
            const QPointer<TChild> c = OuvrirParLeMenu(doc);
            ASSERT_NE(c, nullptr);
            FermerTout();
            // The preview is drawn as the window goes.
            ASSERT_TRUE(Attendre([&] { return c.isNull(); }));
            EXPECT_EQ(Exterieur().Textes(), QStringList());
            int i = 0;
            for (const QString& f : {apercu, jour}) {
                SCOPED_TRACE(f.toStdString());
                const TEtat apres = Etat(f);
                EXPECT_NE(apres.Inode, avant[i++].Inode) << "not written anew";
                EXPECT_EQ(apres.Mode, mode | 0200);
            }
            Exterieur().Vider();
        }
        EXPECT_NE(Octets(apercu), QByteArray("un aperçu d'avant"));
    }
}

TEST_F(Compte, SauverSousDUnDocumentEnLectureSeuleEcritUnFichierDeLUtilisateur)
{
    // Save As from a read-only document: the new file is the user's, with
    // the bits a new file gets (0666 less the umask); a change saved with
    // Ctrl+S then writes it again without a box. The read-only document
    // stays as it was.
    const QString dossier = NouveauDossier(QStringLiteral("sauversous"));
    const QString doc = dossier + QStringLiteral("/lecture.dv5");
    const QString nouveau = dossier + QStringLiteral("/ecriture.dv5");
    EcrireDocumentUneFeuille(doc);
    ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), 0444), 0);
    const QByteArray document = Octets(doc);
    TChild* c = OuvrirParLeMenu(doc);
    ASSERT_NE(c, nullptr);
    Exterieur().Scripts.push_back([nouveau](QDialog& d) { ChoisirFichier(d, nouveau); });
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M04")));
    EXPECT_EQ(Exterieur().Textes(), QStringList());
    ASSERT_EQ(c->Sch->FileName, nouveau);
    EXPECT_EQ(Etat(nouveau).Mode, mode_t(0644));
    const QByteArray ecrit = Octets(nouveau);

    ASSERT_TRUE(AjouterFeuilleParLeMenu());
    ASSERT_EQ(c->Sch->ListFo.Count(), 2);
    Exterieur().Messages.clear();
    Touche(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Exterieur().Textes(), QStringList());
    EXPECT_FALSE(c->Dirty);
    EXPECT_NE(Octets(nouveau), ecrit);
    EXPECT_EQ(Etat(nouveau).Mode, mode_t(0644));
    EXPECT_EQ(Octets(doc), document);
    EXPECT_EQ(Etat(doc).Mode, mode_t(0444));
    FermerTout();
}

TEST_F(Compte, LesCopiesNeSuiventPasLeLienDUnAutreCompte)
{
    // A folder of a project: another account put links to the user's
    // start-up file in the place of the document's newest copy and of its
    // daily copy. The save and the close write the document and neither
    // copy: the start-up file keeps the user's lines.
    if (!MainDeRoot())
        GTEST_SKIP() << "another account's link needs root's hand: test_endtoend --compte run by root";
    const QString dossier = NouveauDossier(QStringLiteral("projet"));
    const QString doc = dossier + QStringLiteral("/plan.dv5");
    EcrireDocumentUneFeuille(doc);
    const QString profil = qEnvironmentVariable("HOME") + QStringLiteral("/.profile");
    ASSERT_TRUE(EcrireOctets(profil, "PATH=\"$HOME/bin:$PATH\"\n"));
    SauverAvecCopiesLieesParUnAutre(doc, profil, UidAutreCompte, [](const QString& lien) {
        return DonnerACompte(lien, UidAutreCompte, UidAutreCompte);
    });
}

TEST_F(Compte, LesCopiesNePassentPasParLeDossierLieDUnAutreCompte)
{
    // The backup folder of the options lies in a folder of a project, where
    // another account put a link to a folder of the user's in its place. The
    // save and the close write the document and neither its newest copy nor
    // its daily copy: each box names the copy and the link, and nothing lands
    // in the user's folder nor moves there (the copy already there is not
    // shifted). A link of the user's own leads the copies there.
    if (!MainDeRoot())
        GTEST_SKIP() << "another account's link needs root's hand: test_endtoend --compte run by root";
    THorlogeFixe horloge(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    const TGardeValeur<QString> format(OptionDossier.FormatDate, QStringLiteral("dd/mm/yyyy"));
    const TGardeValeur<QString> sauvegarde(OptionDossier.DV_RepBak, QString());
    Options.Bak.Plusieurs = true;
    Options.Bak.NbFichiers = 5;
    Options.Bak.CopieJour = true;
    Options.Bak.AutreDossier = true;
    for (const bool etranger : {true, false}) {
        SCOPED_TRACE(etranger ? "another account's link" : "the user's link");
        const QString dossier = NouveauDossier(etranger ? QStringLiteral("projet lie") : QStringLiteral("projet"));
        const QString doc = dossier + QStringLiteral("/plan.dv5");
        EcrireDocumentUneFeuille(doc);
        const QString rangement = NouveauDossier(etranger ? QStringLiteral("rangement lie")
                                                          : QStringLiteral("rangement"));
        ASSERT_TRUE(EcrireOctets(rangement + QStringLiteral("/plan-0-dv5.bak"), "une copie d'avant"));
        const QString lien = dossier + QStringLiteral("/sauvegarde");
        ASSERT_EQ(::symlink(QFile::encodeName(rangement).constData(), QFile::encodeName(lien).constData()), 0);
        if (etranger) {
            ASSERT_TRUE(DonnerACompte(lien, UidAutreCompte, UidAutreCompte));
        }
        OptionDossier.DV_RepBak = lien + u'/';
        const QString copie = lien + QStringLiteral("/plan-0-dv5.bak");
        const QString jour = lien + QStringLiteral("/plan - Sauvegarde 05-03-2024.dv5");
        const auto refus = [&](const QString& ACopie) {
            return QStringList{QStringLiteral("Fichier \"%1\" :\rImpossible d'écrire ce fichier.\rLe lien symbolique "
                                              "%2 appartient à un autre compte (%3): ce fichier n'est pas écrit à "
                                              "travers lui")
                                   .arg(ACopie, QFileInfo(dossier).canonicalFilePath() + QStringLiteral("/sauvegarde"))
                                   .arg(UidAutreCompte)};
        };

        const QPointer<TChild> c = OuvrirParLeMenu(doc);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(AjouterFeuilleParLeMenu());
        Exterieur().Messages.clear();
        Touche(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(c->Dirty);
        EXPECT_EQ(Feuilles(doc), 2);
        EXPECT_EQ(Exterieur().Textes(), etranger ? refus(copie) : QStringList());
        Exterieur().Messages.clear();
        FermerTout();
        ASSERT_TRUE(Attendre([&] { return c.isNull(); }));
        EXPECT_EQ(Exterieur().Textes(), etranger ? refus(jour) : QStringList());
        Exterieur().Vider();
        const QStringList attendus = etranger ? QStringList{QStringLiteral("plan-0-dv5.bak")}
                                              : QStringList{QStringLiteral("plan - Sauvegarde 05-03-2024.dv5"),
                                                            QStringLiteral("plan-0-dv5.bak"),
                                                            QStringLiteral("plan-1-dv5.bak")};
        EXPECT_EQ(QDir(rangement).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  attendus);
        EXPECT_EQ(Octets(rangement
                         + (etranger ? QStringLiteral("/plan-0-dv5.bak") : QStringLiteral("/plan-1-dv5.bak"))),
                  QByteArray("une copie d'avant"));
        EXPECT_TRUE(QFileInfo(lien).isSymLink());
    }
}

TEST_F(Compte, LeDecalageDesCopiesSeFaitDansLeDossierVerifie)
{
    // The backup folder is a real folder of a project; once the shift of the
    // numbered copies has checked its path, another account puts its link to
    // a folder of the user's in its place (as the shift looks at its first
    // copy). The copies move in the folder that was checked, without a box,
    // and the user's own files of those names where the link leads stay as
    // they were.
    if (!MainDeRoot())
        GTEST_SKIP() << "another account's link needs root's hand: test_endtoend --compte run by root";
    const QString projet = NouveauDossier(QStringLiteral("decalage"));
    const QString sauvegarde = projet + QStringLiteral("/sauvegarde");
    ASSERT_TRUE(QDir().mkdir(sauvegarde));
    const QString documents = NouveauDossier(QStringLiteral("decalage documents"));
    for (const int n : {0, 1}) {
        ASSERT_TRUE(EcrireOctets(NomFichierBak(sauvegarde + QStringLiteral("/plan"), n, QStringLiteral("dv5")),
                                 "copie " + QByteArray::number(n)));
        ASSERT_TRUE(EcrireOctets(NomFichierBak(documents + QStringLiteral("/plan"), n, QStringLiteral("dv5")),
                                 "a moi " + QByteArray::number(n)));
    }
    const QString attente = projet + QStringLiteral("/attente");
    const QString ecarte = projet + QStringLiteral("/ecarte");
    ASSERT_EQ(::symlink(QFile::encodeName(documents).constData(), QFile::encodeName(attente).constData()), 0);
    ASSERT_TRUE(DonnerACompte(attente, UidAutreCompte, UidAutreCompte));
    bool echange = false;
    const auto echanger = [&](const QString&) {
        if (!echange) {
            echange = ::rename(QFile::encodeName(sauvegarde).constData(), QFile::encodeName(ecarte).constData()) == 0
                      && ::rename(QFile::encodeName(attente).constData(), QFile::encodeName(sauvegarde).constData())
                             == 0;
        }
        return false;
    };
    Exterieur().Vider();
    EXPECT_TRUE(CreerFichiersBak(projet + QStringLiteral("/plan.dv5"), QStringLiteral("dv5"), sauvegarde + u'/', 5,
                                 true, echanger));
    ASSERT_TRUE(echange) << "the swap was not made";
    EXPECT_EQ(Exterieur().Textes(), QStringList());
    const auto contenu = [](const QString& ADossier) {
        QStringList l;
        for (const QString& nom :
             QDir(ADossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            l << nom + QStringLiteral(": ") + QString::fromLatin1(Octets(ADossier + u'/' + nom));
        return l;
    };
    EXPECT_EQ(contenu(documents),
              (QStringList{QStringLiteral("plan-0-dv5.bak: a moi 0"), QStringLiteral("plan-1-dv5.bak: a moi 1")}));
    EXPECT_EQ(contenu(ecarte),
              (QStringList{QStringLiteral("plan-1-dv5.bak: copie 0"), QStringLiteral("plan-2-dv5.bak: copie 1")}));
    EXPECT_TRUE(QFileInfo(sauvegarde).isSymLink());
}

TEST_F(Compte, UnApercuLaisseParRootDansLesReglagesEstRemplace)
{
    // The preview of the document in the user's settings folder is root's,
    // left by a run as root with the user's home: each close replaces it by
    // one of the user's, without a box.
    if (!MainDeRoot())
        GTEST_SKIP() << "root's file needs root's hand: test_endtoend --compte run by root";
    Options.AfficherApercuMDI = true;
    Options.Bak.CopieJour = false;
    const QString doc = NouveauDossier(QStringLiteral("apercu")) + QStringLiteral("/apercu.dv5");
    EcrireDocumentUneFeuille(doc);
    const QString apercu = NomFichierApercu(doc);
    ASSERT_TRUE(EcrireOctets(apercu, "l'aperçu de root"));
    ASSERT_EQ(::chmod(QFile::encodeName(apercu).constData(), 0644), 0);
    ASSERT_TRUE(DonnerACompte(apercu, 0, 0));
    for (int fois = 1; fois <= 2; ++fois) {
        SCOPED_TRACE(fois);
        const TEtat avant = Etat(apercu);
        const QPointer<TChild> c = OuvrirParLeMenu(doc);
        ASSERT_NE(c, nullptr);
        FermerTout();
        ASSERT_TRUE(Attendre([&] { return c.isNull(); }));
        EXPECT_EQ(Exterieur().Textes(), QStringList());
        EXPECT_NE(Etat(apercu).Inode, avant.Inode) << "not written anew";
        EXPECT_EQ(QFileInfo(apercu).ownerId(), ::geteuid());
        Exterieur().Vider();
    }
    EXPECT_NE(Octets(apercu), QByteArray("l'aperçu de root"));
}

TEST_F(Compte, LesReglagesNePassentPasParLesLiensDUnAutreCompte)
{
    // Another account put links in the user's settings folder, in the place
    // of the dialogs' states and of a document's preview, to a file of the
    // user's. Twice the document is opened, given a sheet through its
    // dialog (whose state is written as it goes) and closed: the user's file
    // keeps its bytes, the links stay, and each refusal is told once, in a
    // box that names its link.
    if (!MainDeRoot())
        GTEST_SKIP() << "another account's link needs root's hand: test_endtoend --compte run by root";
    Options.AfficherApercuMDI = true;
    Options.Bak.CopieJour = false;
    const QString doc = NouveauDossier(QStringLiteral("reglages lies")) + QStringLiteral("/reglages lies.dv5");
    EcrireDocumentUneFeuille(doc);
    const QString notes = NouveauDossier(QStringLiteral("notes")) + QStringLiteral("/notes.txt");
    ASSERT_TRUE(EcrireOctets(notes, "les notes de l'utilisateur\n"));
    const QString etats = NomFichierIni(4);
    const QString garde = etats + QStringLiteral(".garde");
    const bool etatsExistent = QFileInfo::exists(etats);
    ASSERT_TRUE(!etatsExistent || QFile::rename(etats, garde));
    const auto remettre = qScopeGuard([&] {
        QFile::remove(etats);
        if (etatsExistent)
            QFile::rename(garde, etats);
    });
    const QString apercu = NomFichierApercu(doc);
    QFile::remove(apercu);
    for (const QString& lien : {etats, apercu}) {
        ASSERT_EQ(::symlink(QFile::encodeName(notes).constData(), QFile::encodeName(lien).constData()), 0);
        ASSERT_TRUE(DonnerACompte(lien, UidAutreCompte, UidAutreCompte));
    }
    for (int fois = 1; fois <= 2; ++fois) {
        SCOPED_TRACE(fois);
        const QPointer<TChild> c = OuvrirParLeMenu(doc);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(AjouterFeuilleParLeMenu());
        FermerTout();
        ASSERT_TRUE(Attendre([&] { return c.isNull(); }));
        // What is told comes once the program is free (both in one box,
        // when both came by then).
        ASSERT_TRUE(Attendre(
            [&] {
                const QStringList t = Exterieur().Textes();
                return !t.filter(etats).isEmpty() && !t.filter(apercu).isEmpty();
            },
            5000))
            << Exterieur().Textes().join(u'|').toStdString();
    }
    QTest::qWait(300);
    EXPECT_EQ(Octets(notes), QByteArray("les notes de l'utilisateur\n"));
    // Besides the questions whether to save the document.
    const QStringList textes = Exterieur().Textes().filter(QStringLiteral("Impossible d'écrire"));
    EXPECT_LE(textes.size(), 2) << textes.join(u'|').toStdString();
    for (const QString& lien : {etats, apercu}) {
        SCOPED_TRACE(lien.toStdString());
        EXPECT_TRUE(QFileInfo(lien).isSymLink());
        const QStringList dits = textes.filter(lien);
        ASSERT_EQ(dits.size(), 1) << textes.join(u'|').toStdString();
        // The link as the walk reached it: its folder without links.
        const QString vu = QFileInfo(QFileInfo(lien).path()).canonicalFilePath() + u'/' + QFileInfo(lien).fileName();
        EXPECT_TRUE(dits[0].contains(
            QStringLiteral("Le lien symbolique %1 appartient à un autre compte (%2)").arg(vu).arg(UidAutreCompte)))
            << dits[0].toStdString();
    }
}

/// A document the user cannot write: how it is made so, how its state
/// changes while it stays so, and how it is made writable again.
struct TNonInscriptible
{
    const char* Nom;
    /// The path whose mode changes: the document itself, or its folder.
    bool Dossier;
    mode_t LectureSeule;
    mode_t AutreLectureSeule;
    mode_t Inscriptible;
    const char* Raison;
};

const TNonInscriptible NonInscriptibles[] = {
    {"document en lecture seule", false, 0444, 0400, 0644, "Le fichier existant est protégé en écriture"},
    {"dossier en lecture seule", true, 0555, 0500, 0755, "n'accepte pas de nouveau fichier"},
};

TEST_F(Compte, LaSauvegardeAutomatiqueQuiNePeutEcrireLeDitUneFois)
{
    // The auto-save every minute on a changed document the user cannot
    // write: no box, whatever the ticks; the journal says why once, and
    // again only after the user's own save (which still says why in its
    // box) or a change of the file's or the folder's state. The file stays
    // as it was and the change in the window, until the file can be written.
    Options.Bak.Auto = true;
    Options.Bak.Minutes = 1;
    Options.Bak.Confirmer = false;
    const QString fin = QStringLiteral("La sauvegarde automatique n'a rien écrit: le document reste modifié.");
    for (const TNonInscriptible& cas : NonInscriptibles) {
        SCOPED_TRACE(cas.Nom);
        const QString dossier = NouveauDossier(QStringLiteral("auto %1").arg(cas.Dossier ? 1 : 0));
        const QString doc = dossier + QStringLiteral("/plan.dv5");
        const QString protege = cas.Dossier ? dossier : doc;
        EcrireDocumentUneFeuille(doc);
        ASSERT_TRUE(Chmod(protege, cas.LectureSeule));
        const auto retablir = qScopeGuard([&] { Chmod(protege, cas.Inscriptible); });
        const QByteArray avant = Octets(doc);
        TChild* c = OuvrirParLeMenu(doc);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(AjouterFeuilleParLeMenu());
        ASSERT_TRUE(c->Dirty);
        ASSERT_EQ(c->Sch->ListFo.Count(), 2);
        Exterieur().Messages.clear();
        Journal.EffacerTout();
        HTMLJournal->hide();

        // Two ticks: no box, one report.
        Fenetre().Timer2Timer();
        Fenetre().Timer2Timer();
        EXPECT_EQ(Exterieur().Textes(), QStringList());
        ASSERT_TRUE(Attendre([&] { return PageJournal().contains(fin); })) << PageJournal().toStdString();
        const QString page = PageJournal();
        EXPECT_EQ(page.count(fin), 1) << page.toStdString();
        EXPECT_TRUE(page.contains(doc)) << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf8(cas.Raison))) << page.toStdString();
        EXPECT_EQ(Octets(doc), avant);
        EXPECT_TRUE(c->Dirty);
        EXPECT_EQ(c->Sch->ListFo.Count(), 2);

        // Once: the next ticks leave the journal alone.
        const auto rienDeNouveau = [&] {
            Journal.EffacerTout();
            HTMLJournal->hide();
            Fenetre().Timer2Timer();
            Fenetre().Timer2Timer();
            TourDeBoucle();
            EXPECT_FALSE(HTMLJournal->isVisible());
            EXPECT_FALSE(PageJournal().contains(fin));
            EXPECT_EQ(Exterieur().Textes(), QStringList());
        };
        const auto ditDeNouveau = [&] {
            Journal.EffacerTout();
            HTMLJournal->hide();
            Fenetre().Timer2Timer();
            EXPECT_TRUE(Attendre([&] { return PageJournal().contains(fin); }));
            EXPECT_EQ(Exterieur().Textes(), QStringList());
        };
        rienDeNouveau();

        // The user's own save says why in a box; the next tick tells again.
        Touche(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(Exterieur().Messages.size(), 1u);
        EXPECT_EQ(Exterieur().Messages[0].Kind, mtError);
        EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(doc));
        EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(QString::fromUtf8(cas.Raison)))
            << Exterieur().Messages[0].Texte.toStdString();
        Exterieur().Messages.clear();
        ditDeNouveau();
        rienDeNouveau();

        // Still not writable, in another way: told again.
        ASSERT_TRUE(Chmod(protege, cas.AutreLectureSeule));
        ditDeNouveau();
        rienDeNouveau();
        EXPECT_EQ(Octets(doc), avant);
        EXPECT_TRUE(c->Dirty);

        // Writable: the next tick saves, without a word.
        ASSERT_TRUE(Chmod(protege, cas.Inscriptible));
        Journal.EffacerTout();
        Fenetre().Timer2Timer();
        TourDeBoucle();
        EXPECT_EQ(Exterieur().Textes(), QStringList());
        EXPECT_FALSE(c->Dirty);
        EXPECT_EQ(Feuilles(doc), 2);
        EXPECT_FALSE(PageJournal().contains(fin));
        FermerTout();
    }
}

TEST_F(Compte, LaSauvegardeAutomatiqueAvecQuestionNeRedemandePasEnVain)
{
    // With the question before each auto-save: "Oui" on a read-only
    // document, the journal says why; the next ticks ask nothing while the
    // file stays as it was, and ask again once its state changed.
    Options.Bak.Auto = true;
    Options.Bak.Minutes = 1;
    Options.Bak.Confirmer = true;
    const QString fin = QStringLiteral("La sauvegarde automatique n'a rien écrit: le document reste modifié.");
    const QString dossier = NouveauDossier(QStringLiteral("auto question"));
    const QString doc = dossier + QStringLiteral("/plan.dv5");
    EcrireDocumentUneFeuille(doc);
    ASSERT_TRUE(Chmod(doc, 0444));
    const QByteArray avant = Octets(doc);
    TChild* c = OuvrirParLeMenu(doc);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(AjouterFeuilleParLeMenu());
    ASSERT_TRUE(c->Dirty);
    Exterieur().Messages.clear();
    Journal.EffacerTout();
    HTMLJournal->hide();
    const QString question = QStringLiteral("Enregistrer automatiquement le fichier: \r") + doc + QStringLiteral(" ?");

    Exterieur().Reponses = {mrYes};
    Fenetre().Timer2Timer();
    EXPECT_EQ(Exterieur().Textes(), QStringList{question});
    ASSERT_TRUE(Attendre([&] { return PageJournal().contains(fin); })) << PageJournal().toStdString();
    Journal.EffacerTout();
    HTMLJournal->hide();
    Fenetre().Timer2Timer();
    Fenetre().Timer2Timer();
    TourDeBoucle();
    EXPECT_EQ(Exterieur().Textes(), QStringList{question});
    EXPECT_FALSE(HTMLJournal->isVisible());
    EXPECT_EQ(Octets(doc), avant);
    EXPECT_TRUE(c->Dirty);

    ASSERT_TRUE(Chmod(doc, 0644));
    Exterieur().Reponses = {mrYes};
    Fenetre().Timer2Timer();
    EXPECT_EQ(Exterieur().Textes(), (QStringList{question, question}));
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(Feuilles(doc), 2);
    FermerTout();
}

/// Where the auto-save's copies of a document cannot go as asked.
struct TCopiesEmpechees
{
    const char* Nom;
    /// Another account's link: root's hand gives it away.
    bool LienEtranger;
    /// Sets the options and, in ADossier, the document and what stands in
    /// its copies' way; returns the path the user opens, and in AIntact
    /// whether the place the copies would have reached stays as it was.
    std::function<QString(const QString& ADossier, std::function<bool()>& AIntact)> Preparer;
    /// What the report says.
    const char* Raison;
};

const TCopiesEmpechees CopiesEmpechees[] = {
    {"lien d'un autre compte sur la copie 0", true,
     [](const QString& ADossier, std::function<bool()>& AIntact) {
         Options.Bak.Plusieurs = false;
         Options.Bak.AutreDossier = false;
         const QString vise = ADossier + QStringLiteral("/mes notes.txt");
         EXPECT_TRUE(EcrireOctets(vise, "les notes de l'utilisateur"));
         const QString lien = ADossier + QStringLiteral("/plan-0-dv5.bak");
         EXPECT_EQ(::symlink(QFile::encodeName(vise).constData(), QFile::encodeName(lien).constData()), 0);
         EXPECT_TRUE(DonnerACompte(lien, UidAutreCompte, UidAutreCompte));
         AIntact = [vise] { return Octets(vise) == "les notes de l'utilisateur"; };
         return ADossier + QStringLiteral("/plan.dv5");
     },
     "appartient à un autre compte"},
    {"dossier ouvert par le lien d'un autre compte", true,
     [](const QString& ADossier, std::function<bool()>& AIntact) {
         Options.Bak.Plusieurs = true;
         Options.Bak.NbFichiers = 2;
         Options.Bak.AutreDossier = false;
         const QString projet = ADossier + QStringLiteral("/projet");
         EXPECT_TRUE(QDir().mkdir(projet));
         EcrireDocumentUneFeuille(projet + QStringLiteral("/plan.dv5"));
         const QString courant = ADossier + QStringLiteral("/courant");
         EXPECT_EQ(::symlink("projet", QFile::encodeName(courant).constData()), 0);
         EXPECT_TRUE(DonnerACompte(courant, UidAutreCompte, UidAutreCompte));
         AIntact = [projet] {
             return QDir(projet).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    == QStringList{QStringLiteral("plan.dv5")};
         };
         return courant + QStringLiteral("/plan.dv5");
     },
     "appartient à un autre compte"},
    {"dossier de sauvegarde en lecture seule", false,
     [](const QString& ADossier, std::function<bool()>& AIntact) {
         Options.Bak.Plusieurs = true;
         Options.Bak.NbFichiers = 2;
         Options.Bak.AutreDossier = true;
         const QString rangement = ADossier + QStringLiteral("/rangement");
         EXPECT_TRUE(QDir().mkdir(rangement));
         EXPECT_TRUE(Chmod(rangement, 0555));
         OptionDossier.DV_RepBak = rangement + u'/';
         AIntact = [rangement] {
             return QDir(rangement).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
         };
         return ADossier + QStringLiteral("/plan.dv5");
     },
     "Ce dossier est en lecture seule"},
    {"dossier de sauvegarde absent", false,
     [](const QString& ADossier, std::function<bool()>& AIntact) {
         Options.Bak.Plusieurs = true;
         Options.Bak.NbFichiers = 2;
         Options.Bak.AutreDossier = true;
         OptionDossier.DV_RepBak = ADossier + QStringLiteral("/absent/");
         // The copies go beside the document.
         AIntact = [ADossier] { return QFileInfo::exists(ADossier + QStringLiteral("/plan-0-dv5.bak")); };
         return ADossier + QStringLiteral("/plan.dv5");
     },
     "n'existe pas"},
};

TEST_F(Compte, LaSauvegardeAutomatiqueDitUneFoisCeQueSesCopiesNeFontPas)
{
    // The auto-save every minute of a document whose copies cannot be made
    // as asked, a change before each of two ticks: the document is saved
    // both times, no box comes, and the journal says why once. The user's
    // Ctrl+S still says it in a box, and the next tick tells the journal
    // again.
    Options.Bak.Auto = true;
    Options.Bak.Minutes = 1;
    Options.Bak.Confirmer = false;
    Options.Bak.CopieJour = false;
    const TGardeValeur<QString> sauvegarde(OptionDossier.DV_RepBak, QString());
    const QString fin = QStringLiteral("La sauvegarde automatique a enregistré le document.");
    QStringList sautes;
    int i = 0;
    for (const TCopiesEmpechees& cas : CopiesEmpechees) {
        SCOPED_TRACE(cas.Nom);
        if (cas.LienEtranger && !MainDeRoot()) {
            sautes << QString::fromUtf8(cas.Nom);
            continue;
        }
        const QString dossier = NouveauDossier(QStringLiteral("copies empechees %1").arg(++i));
        std::function<bool()> intact;
        const QString doc = cas.Preparer(dossier, intact);
        if (!QFileInfo::exists(doc))
            EcrireDocumentUneFeuille(doc);
        const auto retablir = qScopeGuard([&] { Chmod(dossier + QStringLiteral("/rangement"), 0755); });
        const QString raison = QString::fromUtf8(cas.Raison);
        TChild* c = OuvrirParLeMenu(doc);
        ASSERT_NE(c, nullptr);
        Exterieur().Messages.clear();
        Journal.EffacerTout();
        HTMLJournal->hide();

        // Two ticks, each after a change: both save, one report.
        for (int feuilles = 2; feuilles <= 3; ++feuilles) {
            ASSERT_TRUE(AjouterFeuilleParLeMenu());
            ASSERT_TRUE(c->Dirty);
            Fenetre().Timer2Timer();
            TourDeBoucle();
            EXPECT_FALSE(c->Dirty);
            EXPECT_EQ(Feuilles(doc), feuilles);
            EXPECT_EQ(Exterieur().Textes(), QStringList());
            if (feuilles == 2) {
                ASSERT_TRUE(Attendre([&] { return PageJournal().contains(fin); })) << PageJournal().toStdString();
                EXPECT_TRUE(PageJournal().contains(raison)) << PageJournal().toStdString();
                Journal.EffacerTout();
                HTMLJournal->hide();
            } else {
                EXPECT_FALSE(HTMLJournal->isVisible());
                EXPECT_FALSE(PageJournal().contains(fin)) << PageJournal().toStdString();
            }
        }
        EXPECT_TRUE(intact());

        // The user's own save says it in a box; the next tick tells again.
        ASSERT_TRUE(AjouterFeuilleParLeMenu());
        Touche(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(c->Dirty);
        ASSERT_EQ(Exterieur().Messages.size(), 1u) << Exterieur().Textes().join(u'|').toStdString();
        EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(raison)) << Exterieur().Messages[0].Texte.toStdString();
        Exterieur().Messages.clear();
        ASSERT_TRUE(AjouterFeuilleParLeMenu());
        Fenetre().Timer2Timer();
        EXPECT_FALSE(c->Dirty);
        EXPECT_EQ(Feuilles(doc), 5);
        EXPECT_TRUE(Attendre([&] { return PageJournal().contains(fin); })) << PageJournal().toStdString();
        EXPECT_EQ(Exterieur().Textes(), QStringList());
        EXPECT_TRUE(intact());
        HTMLJournal->hide();
        FermerTout();
    }
    if (!sautes.isEmpty())
        GTEST_SKIP() << "another account's link needs root's hand (test_endtoend --compte run by root): "
                     << sautes.join(QStringLiteral(", ")).toStdString();
}

TEST_F(Compte, LaSauvegardeAutomatiqueAvecQuestionRedemandeQuandLaPlacePeutEtreRevenue)
{
    // With the question before each auto-save, a write that fails for want
    // of room (a file-size limit stands in for a full disk, which the file's
    // state does not show): "Oui", the journal says why. The next tick asks
    // again, since the room may be back; a "Oui" that fails again is told
    // again; once there is room, "Oui" saves.
    Options.Bak.Auto = true;
    Options.Bak.Minutes = 1;
    Options.Bak.Confirmer = true;
    const QString echec = QStringLiteral("La sauvegarde automatique n'a rien écrit: le document reste modifié.");
    const QString doc = NouveauDossier(QStringLiteral("auto place")) + QStringLiteral("/plan.dv5");
    EcrireDocumentUneFeuille(doc);
    const QByteArray avant = Octets(doc);
    ASSERT_GT(avant.size(), 1024);
    TChild* c = OuvrirParLeMenu(doc);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(AjouterFeuilleParLeMenu());
    Exterieur().Messages.clear();
    const QString question = QStringLiteral("Enregistrer automatiquement le fichier: \r") + doc + QStringLiteral(" ?");

    for (int fois = 1; fois <= 2; ++fois) {
        SCOPED_TRACE(fois);
        Journal.EffacerTout();
        HTMLJournal->hide();
        Exterieur().Reponses = {mrYes};
        {
            TTailleLimitee limite(1024, false);
            ASSERT_TRUE(limite.Active());
            Fenetre().Timer2Timer();
        }
        EXPECT_EQ(Exterieur().Textes(), QStringList{question});
        Exterieur().Messages.clear();
        EXPECT_TRUE(Attendre([&] { return PageJournal().contains(echec); })) << PageJournal().toStdString();
        EXPECT_TRUE(PageJournal().contains(QStringLiteral("Fichier trop grand"))) << PageJournal().toStdString();
        EXPECT_TRUE(c->Dirty);
        EXPECT_EQ(Octets(doc), avant);
    }

    HTMLJournal->hide();
    Exterieur().Reponses = {mrYes};
    Fenetre().Timer2Timer();
    EXPECT_EQ(Exterieur().Textes(), QStringList{question});
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(Feuilles(doc), 2);
    FermerTout();
}

}  // namespace
