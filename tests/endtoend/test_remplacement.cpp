// A document's file written by another program while a window shows it: every
// save of the window (the key, the toolbar button, the menu, the close, the
// quit, the auto-save) finds it out and does not replace it without a word.
// The other program is a real process (a shell writing in place, a copy made
// by hand and renamed into place); a file removed or renamed away is saved as
// always.

#include "aidesdocument.h"
#include "programme.h"

#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/wait.h"
#include "generateurschema.h"
#include "schematic/schema.h"
#include "support/fauxouvreur.h"
#include "support/gardevaleur.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

namespace {

using namespace e2e;

/// The question before replacing a file another program wrote.
QString Question(const QString& AFichier)
{
    return QStringLiteral("Le fichier ") + AFichier
           + QStringLiteral(" a été modifié par un autre programme depuis son ouverture. Le remplacer ?");
}

/// A shell command run as a process of its own, "$1" and "$2" its
/// arguments, as another program of the machine writes a file.
void AutreProgramme(const QString& ACommande, const QStringList& AArguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), ACommande, QStringLiteral("sh")} + AArguments);
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(p.exitCode(), 0) << ACommande.toStdString();
}

class RemplacementTest : public ProgrammeTest
{
protected:
    void SetUp() override
    {
        ProgrammeTest::SetUp();
        Dossier = NouveauDossier(
            QStringLiteral("remplacement_")
            + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()).replace(u'/', u'_'));
    }

    /// A one-sheet ladder written as ANom, opened through File > Open and
    /// changed through the Sheet menu (a second sheet).
    TChild* OuvrirEtChanger(const QString& ANom)
    {
        Fichier = Dossier + u'/' + ANom;
        auto s = GenererSchemaFeuillesA4(1, 2, 3);
        s->FileName = Fichier;
        s->EcrireFichier();
        TChild* c = OuvrirParLeMenu(Fichier);
        if (!c || c->Sch->FileName != Fichier) {
            ADD_FAILURE() << "not opened: " << Exterieur().Textes().join(u'|').toStdString();
            return nullptr;
        }
        Changer();
        EXPECT_TRUE(c->Dirty);
        return c;
    }

    /// A sheet added through the Sheet menu, its dialog confirmed as it comes.
    static void Changer() { EXPECT_TRUE(AjouterFeuilleParLeMenu()); }

    /// Another program writes the file in place, as a text editor or "cp"
    /// onto it does: the same inode, other bytes.
    void EcrireEnPlace()
    {
        AutreProgramme(QStringLiteral("printf '%s\\r\\n' \"$1\" > \"$2\""),
                       {QStringLiteral("<< écrit par un autre programme >>"), Fichier});
    }

    /// The boxes shown since AAvant that asked to replace the file.
    QStringList Questions(size_t AAvant) const
    {
        QStringList q;
        for (size_t i = AAvant; i < Exterieur().Messages.size(); ++i)
            if (Exterieur().Messages[i].Texte == Question(Fichier))
                q << Exterieur().Messages[i].Texte;
        return q;
    }

    QString Dossier;
    QString Fichier;
};

/// A save as the user makes it.
struct TRoute
{
    const char* Nom;
    std::function<void()> Sauver;
};

/// How the other program wrote the file: a shell command over "$2", the file.
struct TAutreEcriture
{
    const char* Nom;
    const char* Commande;
};

TEST_F(RemplacementTest, UneSauvegardeDemandeAvantDeRemplacerLeFichierDUnAutreProgramme)
{
    // Each save route meets one way another program writes the file: in
    // place with other bytes; a copy made by hand and renamed into place
    // (the same bytes and time, another inode); in place with the same size
    // and another time. The question names the file; "Non" leaves the file
    // as the other program wrote it and the document modified; "Oui"
    // replaces it. The program's own writes since (the document, its
    // numbered copies) are not another program's: the next save asks
    // nothing.
    const TRoute routes[] = {
        {"Ctrl+S", [] { Touche(Qt::Key_S, Qt::ControlModifier); }},
        {"bouton Sauver", [] { EXPECT_TRUE(Cliquer(QStringLiteral("ComFichierSauver"))); }},
        {"menu Fichier > Sauver", [] { EXPECT_TRUE(CliquerMenu(QStringLiteral("ComFichierSauver"))); }},
    };
    const TAutreEcriture ecritures[] = {
        {"en place", "printf 'autre programme\\r\\n' > \"$2\""},
        {"copie renommée en place", "cp -p \"$2\" \"$2.tmp\" && mv \"$2.tmp\" \"$2\""},
        {"même taille, autre date",
         "printf X | dd of=\"$2\" bs=1 seek=3 conv=notrunc status=none && touch -m -d @1234567890 \"$2\""},
    };
    for (size_t i = 0; i < std::size(routes); ++i) {
        const TRoute& route = routes[i];
        SCOPED_TRACE(std::string(route.Nom) + " / " + ecritures[i].Nom);
        TChild* c = OuvrirEtChanger(QStringLiteral("doc%1.dv5").arg(i));
        ASSERT_NE(c, nullptr);
        AutreProgramme(QString::fromUtf8(ecritures[i].Commande), {QString(), Fichier});
        const QByteArray autre = Octets(Fichier);

        size_t avant = Exterieur().Messages.size();
        Exterieur().Reponses.push_back(mrNo);
        route.Sauver();
        ASSERT_EQ(Questions(avant).size(), 1) << Exterieur().Textes().join(u'|').toStdString();
        EXPECT_EQ(Exterieur().Messages.back().Texte, Question(Fichier));
        EXPECT_EQ(Exterieur().Messages.back().Buttons, mbYesNo);
        EXPECT_TRUE(Octets(Fichier) == autre) << "\"Non\" wrote the file";
        EXPECT_TRUE(c->Dirty);
        EXPECT_EQ(Editeur(), c);

        avant = Exterieur().Messages.size();
        Exterieur().Reponses.push_back(mrYes);
        route.Sauver();
        EXPECT_EQ(Questions(avant).size(), 1);
        EXPECT_FALSE(c->Dirty);
        EXPECT_EQ(Feuilles(Fichier), 2) << "\"Oui\" replaced the file by the document";

        avant = Exterieur().Messages.size();
        Changer();
        route.Sauver();
        EXPECT_TRUE(Questions(avant).isEmpty()) << "the program's own write taken for another's";
        EXPECT_EQ(Feuilles(Fichier), 3);
        EXPECT_FALSE(c->Dirty);
        FermerTout();
    }
}

TEST_F(RemplacementTest, LaFermetureEtLaSortieSArretentSurNon)
{
    // The save that a close or a quit asks for ("Sauver ce fichier ?"
    // "Oui"), then "Non" to replacing the other program's file: the window
    // stays, modified, and the file is the other program's.
    const TRoute routes[] = {
        {"Fichier > Fermer", [] { EXPECT_TRUE(CliquerMenu(QStringLiteral("M06"))); }},
        {"Ctrl+Q", [] { Touche(Qt::Key_Q, Qt::ControlModifier); }},
    };
    for (const TRoute& route : routes) {
        SCOPED_TRACE(route.Nom);
        TChild* c = OuvrirEtChanger(QStringLiteral("fermer.dv5"));
        ASSERT_NE(c, nullptr);
        EcrireEnPlace();
        const QByteArray autre = Octets(Fichier);
        const size_t avant = Exterieur().Messages.size();
        Exterieur().Reponses = {mrYes, mrNo};
        route.Sauver();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Questions(avant).size(), 1) << Exterieur().Textes().join(u'|').toStdString();
        EXPECT_TRUE(Fenetre().isVisible());
        ASSERT_TRUE(Fenetre().Childs().contains(c)) << "closed over a save that wrote nothing";
        EXPECT_TRUE(c->Dirty);
        EXPECT_TRUE(Octets(Fichier) == autre);
        FermerTout();
    }
}

TEST_F(RemplacementTest, LaSauvegardeAutomatiqueLaisseLeFichierEtLeDitUneFois)
{
    const TGardeValeur<bool> confirmer(Options.Bak.Confirmer, false);
    TChild* c = OuvrirEtChanger(QStringLiteral("auto.dv5"));
    ASSERT_NE(c, nullptr);
    EcrireEnPlace();
    const QByteArray autre = Octets(Fichier);
    const QString ligne = QStringLiteral("Le fichier ") + Fichier
                          + QStringLiteral(" a été modifié par un autre programme depuis son ouverture.");

    // No box: nobody may be there to answer. The journal says it.
    const size_t avant = Exterieur().Messages.size();
    Fenetre().Timer2Timer();
    EXPECT_EQ(Exterieur().Messages.size(), avant) << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_TRUE(Octets(Fichier) == autre);
    EXPECT_TRUE(c->Dirty);
    ASSERT_TRUE(Attendre([&] { return PageJournal().contains(ligne); })) << PageJournal().toStdString();
    EXPECT_EQ(PageJournal().count(ligne), 1);
    // Its summary says that nothing was saved, not that the operation is
    // done.
    EXPECT_TRUE(PageJournal().contains(QStringLiteral("L'opération en cours est inachevée, ou non réalisée.")))
        << PageJournal().toStdString();
    EXPECT_FALSE(PageJournal().contains(QStringLiteral("L'opération en cours est achevée")));

    // Once: the next ticks leave the journal alone.
    Journal.EffacerTout();
    HTMLJournal->hide();
    Fenetre().Timer2Timer();
    Fenetre().Timer2Timer();
    TourDeBoucle();
    EXPECT_FALSE(PageJournal().contains(ligne));
    EXPECT_FALSE(HTMLJournal->isVisible());
    EXPECT_TRUE(Octets(Fichier) == autre);

    // The user replaces it; when the other program writes again, the next
    // tick says so again.
    Exterieur().Reponses.push_back(mrYes);
    Touche(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(c->Dirty);
    Changer();
    Journal.EffacerTout();
    AutreProgramme(QStringLiteral("printf 'encore\\r\\n' > \"$2\""), {QString(), Fichier});
    const QByteArray encore = Octets(Fichier);
    Fenetre().Timer2Timer();
    EXPECT_TRUE(Attendre([&] { return PageJournal().contains(ligne); }));
    EXPECT_TRUE(Octets(Fichier) == encore);
    EXPECT_TRUE(c->Dirty);
    HTMLJournal->hide();
}

// Reports due together follow each other: the auto-save's reports on two
// documents another program wrote and a web link that no browser takes, all
// due while a read behind the wait window goes on. Once it is over each is
// told whole, in order: the first report and the box, then, once the user
// closed the journal, the second report (the journal holds one page).
TEST_F(RemplacementTest, LesRapportsDusEnsembleSeSuivent)
{
    const TGardeValeur<bool> confirmer(Options.Bak.Confirmer, false);
    TChild* a = OuvrirEtChanger(QStringLiteral("premier.dv5"));
    ASSERT_NE(a, nullptr);
    EcrireEnPlace();
    const QString ligneA = QStringLiteral("Le fichier ") + Fichier
                           + QStringLiteral(" a été modifié par un autre programme depuis son ouverture.");
    TChild* b = OuvrirEtChanger(QStringLiteral("second.dv5"));
    ASSERT_NE(b, nullptr);
    EcrireEnPlace();
    const QString ligneB = QStringLiteral("Le fichier ") + Fichier
                           + QStringLiteral(" a été modifié par un autre programme depuis son ouverture.");
    const QString navigateur = QStringLiteral("Navigateur Internet non trouvé");
    const auto boites = [&] { return Exterieur().Textes().count(navigateur); };

    // The desktop's opener, held until the work below is under way.
    TGardeService<bool(const QUrl&)> bureau(ServiceOuvrirUrl(), nullptr);
    TFauxOuvreur faux;
    faux.Definir(3, "xdg-open: no method available for opening 'https://www.lemaroz.example/'\n", true);
    ASSERT_TRUE(OuvrirLienInternet(QStringLiteral("https://www.lemaroz.example/")));
    faux.AttendreRetenu();

    // The auto-save's ticks on each window, then a read behind the wait
    // window: the opener fails meanwhile.
    for (TChild* c : {a, b}) {
        Fenetre().ZoneMDI->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c->parentWidget()));
        ASSERT_EQ(Editeur(), c);
        Fenetre().Timer2Timer();
    }
    Wait->ShowWithText(QStringLiteral("Lecture"), false, false);
    faux.Liberer();
    EXPECT_TRUE(faux.AttendreFin());
    QTest::qWait(600);
    EXPECT_EQ(boites(), 0);
    EXPECT_FALSE(PageJournal().contains(ligneA));
    EXPECT_FALSE(PageJournal().contains(ligneB));

    // The work over: the first report and the box, each whole.
    Wait->hide();
    EXPECT_TRUE(Attendre([&] { return PageJournal().contains(ligneA) && boites() == 1; }))
        << PageJournal().toStdString();
    QTest::qWait(600);
    EXPECT_TRUE(PageJournal().contains(ligneA)) << PageJournal().toStdString();
    EXPECT_FALSE(PageJournal().contains(ligneB));
    EXPECT_EQ(boites(), 1);
    ASSERT_TRUE(HTMLJournal->isVisible());

    // The user closes the journal: the second report comes.
    auto* fermer = HTMLJournal->findChild<QPushButton*>(QStringLiteral("BtnFermer"));
    ASSERT_NE(fermer, nullptr);
    QTest::mouseClick(fermer, Qt::LeftButton);
    EXPECT_TRUE(Attendre([&] { return PageJournal().contains(ligneB); })) << PageJournal().toStdString();
    EXPECT_FALSE(PageJournal().contains(ligneA));
    EXPECT_TRUE(HTMLJournal->isVisible());
    HTMLJournal->hide();
    FermerTout();
}

TEST_F(RemplacementTest, UnFichierEnleveOuRenommeSeSauveSansQuestion)
{
    // Removed, or renamed away by another program: no other file is there
    // to keep, and the save writes the document as always.
    const TAutreEcriture ecritures[] = {
        {"enlevé", "rm \"$2\""},
        {"renommé ailleurs", "mv \"$2\" \"$2.ailleurs\""},
    };
    for (const TAutreEcriture& e : ecritures) {
        SCOPED_TRACE(e.Nom);
        TChild* c = OuvrirEtChanger(QStringLiteral("parti.dv5"));
        ASSERT_NE(c, nullptr);
        const QByteArray lu = Octets(Fichier);
        AutreProgramme(QString::fromUtf8(e.Commande), {QString(), Fichier});
        const size_t avant = Exterieur().Messages.size();
        Touche(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Exterieur().Messages.size(), avant) << Exterieur().Textes().join(u'|').toStdString();
        EXPECT_FALSE(c->Dirty);
        EXPECT_EQ(Feuilles(Fichier), 2);
        if (QFileInfo::exists(Fichier + QStringLiteral(".ailleurs"))) {
            EXPECT_TRUE(Octets(Fichier + QStringLiteral(".ailleurs")) == lu);
        }
        FermerTout();
        QFile::remove(Fichier + QStringLiteral(".ailleurs"));
    }
}

}  // namespace
