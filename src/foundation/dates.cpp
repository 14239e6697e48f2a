/*
 * Turns format strings in the program's notation into Qt's and applies them with a French locale.
 * It also names weekdays and keeps the program's clock as a replaceable service. FormatDateQt
 * scans the format once: quoted text and non-letters go to a TFormatQt as literal text, and each
 * run of one field letter becomes one Qt field. TFormatQt quotes the gathered literal text only
 * when the next field or the end comes.
 */
#include "foundation/dates.h"

#include <QLocale>

namespace {

bool EstLettre(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

/// A Qt format being built: literal text is gathered and written as one quoted
/// run before the next field, since two quoted runs side by side would read as
/// an escaped quote.
class TFormatQt
{
public:
    void Litteral(const QString& texte) { FLitteral += texte; }
    void Champ(const QString& champ)
    {
        Vider();
        FFormat += champ;
    }
    QString Fin()
    {
        Vider();
        return FFormat;
    }

private:
    void Vider()
    {
        if (FLitteral.isEmpty())
            return;
        // A quote inside literal text is doubled, which is how Qt writes one quote within a quoted
        // run.
        FLitteral.replace(u'\'', QStringLiteral("''"));
        FFormat += u'\'' + FLitteral + u'\'';
        FLitteral.clear();
    }
    QString FFormat;
    QString FLitteral;
};

// Compares the motif with the text at i, ignoring case; near the end mid gives a shorter text,
// which then does not match.
bool CommencePar(const QString& format, qsizetype i, const char* motif)
{
    return format.mid(i, qsizetype(qstrlen(motif))).compare(QLatin1StringView(motif), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString FormatDateQt(const QString& format)
{
    // With an AM/PM marker the hours are on 12 hours, as in the classic rules.
    const QString bas = format.toLower();
    const bool douzeHeures = bas.contains(QLatin1StringView("am/pm")) || bas.contains(QLatin1StringView("a/p"))
                             || bas.contains(QLatin1StringView("ampm"));

    TFormatQt qt;
    QChar dernierJeton;  // last field letter, upper case: "m" after "h" is a minute
    const qsizetype n = format.size();
    qsizetype i = 0;
    // Counts the run of the same letter in either case from i, so "Mm" is one field two letters
    // long.
    auto compter = [&](QChar lettre) {
        qsizetype k = i;
        while (k < n && format[k].toUpper() == lettre)
            ++k;
        return k - i;
    };
    while (i < n) {
        const QChar c = format[i];
        const QChar jeton = c.toUpper();
        if (c == u'\'' || c == u'"') {
            const qsizetype fin = format.indexOf(c, i + 1);
            const qsizetype stop = fin < 0 ? n : fin;
            qt.Litteral(format.mid(i + 1, stop - i - 1));
            // A quote that is never closed makes the rest of the format literal text.
            i = fin < 0 ? n : fin + 1;
            continue;
        }
        if (!EstLettre(c)) {
            qt.Litteral(QString(c));
            ++i;
            continue;
        }
        if (jeton == u'A') {
            if (CommencePar(format, i, "am/pm")) {
                qt.Champ(QStringLiteral("AP"));
                i += 5;
            } else if (CommencePar(format, i, "a/p")) {
                qt.Champ(QStringLiteral("ap"));
                i += 3;
            } else if (CommencePar(format, i, "ampm")) {
                qt.Champ(QStringLiteral("AP"));
                i += 4;
            } else {
                qt.Litteral(QString(c));
                ++i;
            }
            continue;
        }
        QChar effectif = jeton;
        // Only an "m" right after an hour field is a minute. In "hh:mm" the ":" leaves
        // dernierJeton at H, so "mm" is the minute; in "dd/mm" it is D, so "mm" stays the month.
        if (jeton == u'M' && dernierJeton == u'H')
            effectif = u'N';
        dernierJeton = jeton;
        const qsizetype k = compter(jeton);
        switch (effectif.unicode()) {
        case u'Y':
            qt.Champ(k <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"));
            break;
        case u'M':
            qt.Champ(QString(std::min<qsizetype>(k, 4), u'M'));
            break;
        case u'D':
            // Five or more "d" stand for whole dates rather than a day field.
            if (k <= 4)
                qt.Champ(QString(k, u'd'));
            else if (k == 5)
                qt.Champ(QStringLiteral("dd/MM/yyyy"));  // the short date
            else
                qt.Champ(QStringLiteral("dddd d MMMM yyyy"));  // the long date
            break;
        case u'H':
            // With an AM/PM marker Qt's "h" gives 12-hour values, while "H" always gives 0 to 23.
            qt.Champ(QString(std::min<qsizetype>(k, 2), douzeHeures ? u'h' : u'H'));
            break;
        case u'N':
            qt.Champ(QString(std::min<qsizetype>(k, 2), u'm'));
            break;
        case u'S':
            qt.Champ(QString(std::min<qsizetype>(k, 2), u's'));
            break;
        case u'Z':
            qt.Champ(k >= 3 ? QStringLiteral("zzz") : QStringLiteral("z"));
            break;
        case u'T':
            qt.Champ(k >= 2 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
            break;
        case u'C':
            qt.Champ(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            break;
        // Any other letter run is copied as literal text, yet it still becomes dernierJeton.
        default:
            qt.Litteral(format.mid(i, k));
            break;
        }
        i += k;
    }
    // Traced: "hh'h'mm'mn'ss's" becomes "HH'h'mm'mn'ss's", and "dd/mm/yyyy" becomes
    // "dd'/'MM'/'yyyy".
    return qt.Fin();
}

QString FormaterDateHeure(const QString& format, const QDateTime& quand)
{
    // The locale is built for each call, so the process's default locale plays no part.
    return QLocale(QLocale::French, QLocale::France).toString(quand, FormatDateQt(format));
}

QString FormaterDate(const QString& format, const QDate& date)
{
    return QLocale(QLocale::French, QLocale::France).toString(date, FormatDateQt(format));
}

QString NomJour(const QDate& date)
{
    static const char* const noms[] = {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
    if (!date.isValid())
        return QString();
    // Qt numbers weekdays from 1 for Monday to 7 for Sunday, hence the minus one.
    return QString::fromLatin1(noms[date.dayOfWeek() - 1]);
}

TService<QDateTime()>& ServiceHorloge()
{
    // The default reads the system clock each time it is called.
    static TService<QDateTime()> horloge([] { return QDateTime::currentDateTime(); });
    return horloge;
}

QDateTime MaintenantProgramme()
{
    return ServiceHorloge().Appeler();
}
