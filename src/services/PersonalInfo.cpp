/*
 * Turns a birth year, month and day into display strings from fixed tables. The zodiac year comes
 * from two cycles over the year, the star sign from a per-month cut-off day, and the birthstone
 * and flower from the month alone. A month outside 1 to 12 gives unknown() instead of reading
 * outside a table.
 */
#include "services/PersonalInfo.h"

namespace {

struct Sign {
    int limit;
    const char *before;
    const char *from;
};

// limit is the first day of the month on which the next sign begins: January 20 gives 山羊座 and
// January 21 gives 水瓶座. The day is not range-checked.
constexpr Sign kSigns[12] = {
    {21, "山羊座", "水瓶座"}, {20, "水瓶座", "魚座"},   {21, "魚座", "牡羊座"},   {21, "牡羊座", "牡牛座"},
    {21, "牡牛座", "双子座"}, {22, "双子座", "蟹座"},   {23, "蟹座", "獅子座"},   {24, "獅子座", "乙女座"},
    {24, "乙女座", "天秤座"}, {24, "天秤座", "蠍座"},   {23, "蠍座", "射手座"},   {22, "射手座", "山羊座"},
};

constexpr const char *kStones[12] = {
    "ガーネット【権力、優雅、勝利、真実、忠実】",
    "アメシスト【誠実、心の平和、平静、高貴】",
    "アクアマリン【沈着、勇敢、聡明】",
    "ダイアモンド【不屈、純潔、清浄無垢】",
    "エメラルド【幸運、幸福】",
    "真珠【健康、長寿、富】",
    "ルビー【情熱、威厳、勇気、仁愛】",
    "ペリドット【幸福、慰め、夫婦の和合】",
    "サファイア【慈愛、誠実、徳望】",
    "オパール【安楽、心中の歓喜・忍耐】",
    "トパーズ【友情、友愛、潔白、希望】",
    "トルコ石【成功】",
};

constexpr const char *kFlowers[12] = {
    "桜草", "ニオイスミレ", "勿忘草（ワスレナグサ）", "薔薇（バラ）", "四葉のクローバー", "スイートピー",
    "サルビア", "ユリ", "ニオイヤグルマ", "コスモス", "スモールマーガレット", "グレープヒヤシンス",
};

constexpr const char *kStems[10][2] = {
    {"庚", "かのえ"}, {"辛", "かのと"}, {"壬", "みずのえ"}, {"癸", "みずのと"}, {"甲", "きのえ"},
    {"乙", "きのと"}, {"丙", "ひのえ"}, {"丁", "ひのと"},   {"戊", "つちのえ"}, {"己", "つちのと"},
};

constexpr const char *kBranches[12][2] = {
    {"申（", "さる）"}, {"酉（", "とり）"}, {"戌（", "いぬ）"}, {"亥（", "い）"},   {"子（", "ね）"},   {"丑（", "うし）"},
    {"寅（", "とら）"}, {"卯（", "う）"},   {"辰（", "たつ）"}, {"巳（", "み）"},   {"午（", "うま）"}, {"未（", "ひつじ）"},
};

bool validMonth(qint32 month)
{
    return month >= 1 && month <= 12;
}

int positiveMod(qint32 value, int modulus)
{
    // Keeps negative years in range: -1 mod 10 gives 9, not -1.
    return int((value % modulus + modulus) % modulus);
}

} // namespace

QString PersonalInfo::eto(qint32 year)
{
    // Index 0 of each table belongs to a year ending in 0 and to a year divisible by 12. For 1984
    // the stem is 4 (甲, きのえ) and the branch is 4 (子, ね), joined as 甲子（きのえね）.
    const auto &stem = kStems[positiveMod(year, 10)];
    const auto &branch = kBranches[positiveMod(year, 12)];
    return QString::fromUtf8(stem[0]) + QString::fromUtf8(branch[0]) + QString::fromUtf8(stem[1])
           + QString::fromUtf8(branch[1]);
}

QString PersonalInfo::horo(qint32 month, qint32 day)
{
    if (!validMonth(month))
        return unknown();
    const Sign &sign = kSigns[month - 1];
    return QString::fromUtf8(day < sign.limit ? sign.before : sign.from);
}

QString PersonalInfo::stone(qint32 month)
{
    return validMonth(month) ? QString::fromUtf8(kStones[month - 1]) : unknown();
}

QString PersonalInfo::flower(qint32 month)
{
    return validMonth(month) ? QString::fromUtf8(kFlowers[month - 1]) : unknown();
}
