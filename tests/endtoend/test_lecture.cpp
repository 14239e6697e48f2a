// What the wait window shows while a document is read: the program's own
// window, watched at each turn of its event loop and at each step of its
// progress bar, while documents open through File > Open beside another
// window and while a later start of the program hands documents over.

#include "programme.h"
#include "programmesessai.h"

#include "foundation/dossiers.h"
#include "foundation/option.h"
#include "foundation/ui/wait.h"
#include "generateurschema.h"
#include "model/courbe.h"
#include "shell/dlg119.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace e2e;

const QString TexteLecture = QStringLiteral("Lecture du fichier, un instant...");

/// A ladder of GenererSchemaFeuillesA4(1, 2, 3) with nbCourbes curves,
/// written to ANom.dv5 in ADossier.
QString EcrireDocument(const QString& ADossier, const QString& ANom, int nbCourbes)
{
    const QString chemin = ADossier + u'/' + ANom + QStringLiteral(".dv5");
    auto s = GenererSchemaFeuillesA4(1, 2, 3);
    for (int i = 0; i < nbCourbes; ++i)
        s->ListDcb.Add(new TDessinCourbe(0, TPoint(3000 + 10 * i, 9000), TPoint(5000, 11000)));
    s->FileName = chemin;
    s->EcrireFichier();
    return chemin;
}

/// The sections such a document holds, as the wait window names them.
QStringList ActionsDocument(bool avecCourbes)
{
    QStringList a;
    for (const char* section :
         {"#Schema", "#NombreFolio", "#NombreSymbole", "#FilBus", "#Jonction", "#Label", "Courbe", "#Parametre"})
        if (avecCourbes || qstrcmp(section, "Courbe") != 0)
            a << QStringLiteral("En cours: ") + QString::fromLatin1(section);
    return a;
}

/// One read behind the wait window, from its showing to its hiding.
struct TLectureVue
{
    /// The action text at each turn of the event loop, repeats dropped, and
    /// the progress bar at the turn each came.
    QStringList Actions;
    QList<int> Barres;
    /// The progress bar at the showing and its maximum.
    int Debut = 0;
    int Max = 0;
    /// A turn let the user's input in, or ran with the window hidden or
    /// showing another text.
    bool SaisieAdmise = false;
    bool TourHorsFenetre = false;
};

/// Watches the program's wait window: each showing starts a read, each turn
/// of its event loop adds the action text shown with its bar. AAuTour runs at
/// each turn, after it is noted.
class TTemoinAttente : public QObject
{
public:
    explicit TTemoinAttente(std::function<void(const QString&)> AAuTour = {})
        : FAuTour(std::move(AAuTour)), FTour(ServiceTourAttente(), [this](QEventLoop::ProcessEventsFlags f) {
              Tour(f);
              QCoreApplication::processEvents(f);
          })
    {
        Wait->installEventFilter(this);
    }
    ~TTemoinAttente() override { Wait->removeEventFilter(this); }

    std::vector<TLectureVue> Lectures;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == Wait && e->type() == QEvent::Show && Wait->Label1->text() == TexteLecture) {
            TLectureVue l;
            l.Debut = Wait->PB->value();
            l.Max = Wait->PB->maximum();
            // What the window showed before this read is not part of it.
            FAvant = Wait->PanAction->text();
            Lectures.push_back(l);
            FEnLecture = true;
        } else if (o == Wait && e->type() == QEvent::Hide) {
            FEnLecture = false;
        }
        return false;
    }

private:
    void Tour(QEventLoop::ProcessEventsFlags f)
    {
        if (Lectures.empty())
            return;
        TLectureVue& l = Lectures.back();
        const QString action = Wait->PanAction->text();
        if (FEnLecture) {
            if (!Wait->isVisible() || Wait->Label1->text() != TexteLecture)
                l.TourHorsFenetre = true;
            if (!f.testFlag(QEventLoop::ExcludeUserInputEvents))
                l.SaisieAdmise = true;
            if (l.Actions.isEmpty() ? action != FAvant : l.Actions.back() != action) {
                l.Actions << action;
                l.Barres << Wait->PB->value();
            }
        } else if (action != (l.Actions.isEmpty() ? FAvant : l.Actions.back())) {
            // A read went on after its window was hidden.
            l.TourHorsFenetre = true;
            l.Actions << action;
        }
        if (FAuTour)
            FAuTour(action);
    }

    std::function<void(const QString&)> FAuTour;
    TGardeService<void(QEventLoop::ProcessEventsFlags)> FTour;
    QString FAvant;
    bool FEnLecture = false;
};

/// The bar after n steps from ADebut, each step one more and back to 0 past
/// AMax.
int BarreApres(int ADebut, int AMax, int n)
{
    int p = ADebut;
    for (int i = 0; i < n; ++i)
        p = p + 1 > AMax ? 0 : p + 1;
    return p;
}

void VerifierLecture(const TLectureVue& l, bool avecCourbes, int nbCourbes)
{
    ASSERT_EQ(l.Actions, ActionsDocument(avecCourbes));
    // The bar stands still up to the curves and has taken one step per curve
    // when the next section comes.
    QList<int> barres(l.Actions.size(), l.Debut);
    barres.back() = BarreApres(l.Debut, l.Max, nbCourbes);
    EXPECT_EQ(l.Barres, barres) << "from " << l.Debut << " to " << l.Max;
    EXPECT_FALSE(l.SaisieAdmise) << "a turn let the user's clicks and keys in";
    EXPECT_FALSE(l.TourHorsFenetre) << "the read went on without its wait window";
}

class LectureTest : public ProgrammeTest
{
protected:
    void SetUp() override
    {
        ProgrammeTest::SetUp();
        Dossier = NouveauDossier(QStringLiteral("lecture"));
    }
    QString Dossier;
};

// File > Open of a document beside another window: the wait window names
// each section of the file as it is read, "En cours: " and the section, and
// its bar takes one step per curve, back to 0 past its maximum; the user's
// input waits. The window already open is left as it was.
TEST_F(LectureTest, LesSectionsEtLesPasDesCourbesArriventALaFenetreDAttente)
{
    const QString premier = EcrireDocument(Dossier, QStringLiteral("premier"), 0);
    // More curves than the bar's default maximum of 100.
    const int nbCourbes = 150;
    const QString second = EcrireDocument(Dossier, QStringLiteral("second"), nbCourbes);

    TTemoinAttente temoin;
    TChild* a = OuvrirParLeMenu(premier);
    ASSERT_NE(a, nullptr);
    TChild* b = OuvrirParLeMenu(second);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(b->Sch->ListDcb.Count(), nbCourbes);
    EXPECT_EQ(a->Sch->ListDcb.Count(), 0);
    EXPECT_TRUE(Exterieur().Messages.empty()) << Exterieur().Textes().join(u'|').toStdString();

    ASSERT_EQ(temoin.Lectures.size(), 2u);
    VerifierLecture(temoin.Lectures[0], false, 0);
    VerifierLecture(temoin.Lectures[1], true, nbCourbes);
    EXPECT_FALSE(Wait->isVisible());
}

// A later start of the program hands two documents over while one is being
// read: the one being read and another. The read goes on behind its wait
// window to its end; then the other opens, behind the wait window too, and
// the one already read comes forward instead of opening a second time.
TEST_F(LectureTest, UnDocumentRemisPendantUneLectureSOuvreApresElle)
{
    const QString lu = EcrireDocument(Dossier, QStringLiteral("lu"), 40);
    const QString remis = EcrireDocument(Dossier, QStringLiteral("remis"), 7);
    TChild* deja = OuvrirParLeMenu(EcrireDocument(Dossier, QStringLiteral("deja"), 0));
    ASSERT_NE(deja, nullptr);

    const auto remettre = [](const QString& AChemin) {
        // The later start as a user makes it from a shell; the read's event
        // loop turns until it ended on the program's answer.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DRAVOLIN_DELAI_REPONSE"), QStringLiteral("600000"));
        p.setProcessEnvironment(env);
        p.setProgram(QStringLiteral(DRAVOLIN_PROGRAMME));
        p.setArguments({AChemin});
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start();
        const QDeadlineTimer limite(120000);
        while (p.state() != QProcess::NotRunning && !limite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        EXPECT_EQ(p.state(), QProcess::NotRunning);
        EXPECT_EQ(p.exitCode(), 0) << "the later start handed its document over";
    };
    bool remisPendantLaLecture = false;
    TTemoinAttente temoin([&](const QString& action) {
        if (remisPendantLaLecture || action != QStringLiteral("En cours: #FilBus"))
            return;
        remisPendantLaLecture = true;
        remettre(remis);
        remettre(lu);
    });
    const int avant = Fenetre().Childs().size();
    TChild* a = OuvrirParLeMenu(lu);
    ASSERT_TRUE(remisPendantLaLecture);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Sch->FileName, lu);
    // The documents handed over are served together, in the order they came.
    ASSERT_TRUE(Attendre([&] { return Fenetre().Childs().size() >= avant + 2 && !Wait->isVisible(); }));

    QStringList fichiers;
    for (TChild* c : Fenetre().Childs())
        fichiers << c->Sch->FileName;
    EXPECT_EQ(fichiers, (QStringList{deja->Sch->FileName, lu, remis}));
    EXPECT_EQ(Editeur(), a) << "the document read comes forward";
    EXPECT_TRUE(Exterieur().Messages.empty()) << Exterieur().Textes().join(u'|').toStdString();

    ASSERT_EQ(temoin.Lectures.size(), 2u);
    VerifierLecture(temoin.Lectures[0], true, 40);
    VerifierLecture(temoin.Lectures[1], true, 7);
}

// The new-file dialog previews the default template, read without the wait
// window: that read tells the hidden window nothing, so no event runs in the
// middle of the dialog's work. Made from that template, the document is read
// behind the window, which names its sections.
TEST_F(LectureTest, UnModeleLuSansFenetreDAttenteNeLaisseRienPasser)
{
    const QString modele = OptionDossier.DV_RepMod + QStringLiteral("normal.dm5");
    QDir().mkpath(OptionDossier.DV_RepMod);
    const QByteArray installe = Octets(modele);
    const QString ecrit = EcrireDocument(Dossier, QStringLiteral("modele"), 30);
    QFile::remove(modele);
    ASSERT_TRUE(QFile::copy(ecrit, modele));

    int toursCaches = 0;
    int toursVus = 0;
    TGardeService<void(QEventLoop::ProcessEventsFlags)> tour(ServiceTourAttente(),
                                                             [&](QEventLoop::ProcessEventsFlags f) {
                                                                 ++(Wait->isVisible() ? toursVus : toursCaches);
                                                                 QCoreApplication::processEvents(f);
                                                             });
    bool apercu = false;
    Exterieur().Scripts.push_back([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg119&>(d);
        QTest::mouseClick(dlg.RB2, Qt::LeftButton);
        apercu = dlg.SchApercu && dlg.SchApercu->ListDcb.Count() == 30;
        EXPECT_EQ(toursCaches, 0) << "the preview's read let events run";
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierNouveau")));
    EXPECT_TRUE(apercu) << "the template previewed";
    TChild* c = Editeur();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Sch->ListDcb.Count(), 30);
    EXPECT_EQ(toursCaches, 0);
    EXPECT_GT(toursVus, 0) << "the document read behind the window";
    EXPECT_TRUE(Exterieur().Messages.empty()) << Exterieur().Textes().join(u'|').toStdString();

    QFile::remove(modele);
    if (!installe.isEmpty())
        EcrireOctets(modele, installe);
}

// The auto-save's tick that comes while a document is read behind the wait
// window saves nothing then: the document open beside it is saved at the
// next tick, once the read is over.
TEST_F(LectureTest, LaSauvegardeAutomatiqueAttendLaFinDUneLecture)
{
    TChild* a = OuvrirParLeMenu(EcrireDocument(Dossier, QStringLiteral("ouvert"), 0));
    ASSERT_NE(a, nullptr);
    a->FichierSale();
    const QByteArray avant = Octets(a->Sch->FileName);
    auto* minuterie = Fenetre().findChild<QTimer*>(QStringLiteral("Timer2"));
    ASSERT_NE(minuterie, nullptr);
    Options.Bak.Confirmer = false;

    bool sauveePendantLaLecture = false;
    TTemoinAttente temoin([&](const QString& action) {
        if (action == QStringLiteral("En cours: #Schema"))
            minuterie->start(0);
        else if (action == QStringLiteral("En cours: #Parametre"))
            sauveePendantLaLecture = !a->Dirty || Octets(a->Sch->FileName) != avant;
    });
    TChild* b = OuvrirParLeMenu(EcrireDocument(Dossier, QStringLiteral("lu"), 200));
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(sauveePendantLaLecture);
    ASSERT_EQ(temoin.Lectures.size(), 1u);
    VerifierLecture(temoin.Lectures[0], true, 200);
    // Its window made the active one by a click on its title bar.
    auto* sub = qobject_cast<QMdiSubWindow*>(a->parentWidget());
    ASSERT_NE(sub, nullptr);
    QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 2, 6));
    ASSERT_TRUE(Attendre([&] { return Editeur() == a; }));
    EXPECT_TRUE(Attendre([&] { return !a->Dirty; })) << "saved at a later tick";
    minuterie->stop();
}

}  // namespace
