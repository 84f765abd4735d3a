// The five language files shipped in resources/Lang: what the program reads from them must be
// there in every language, in the right section, and readable the way the program reads it.

#include "platform/ui/TntIniFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

namespace {

// Checks the five language files twice over: as raw text, where duplicates, order and section
// headers stay visible, and through TTntIniFile, the reader the program uses. The raw reader also
// supplies the key lists that most of the later tests look up through TTntIniFile. Each name here
// serves as file name, section name and lookup argument at once, so the three must stay identical.
// English is the reference the other languages are compared with and must stay first, because the
// last test skips it by position.
const QStringList kLanguages = {"English", "ChineseTraditional", "ChineseSimplified", "Japanese", "German"};

// The build folder lies inside the repository; the files are read from their source.
// The shipped files in the source tree, wherever the build folder lies.
QString langFolder()
{
    const QDir dir(QStringLiteral(KVALA_SOURCE_DIR));
    // Gives an empty string when the folder is not there, which the first test asserts against.
    // langFile would then yield a path such as "/English.ini".
    return dir.exists("resources/Lang") ? dir.filePath("resources/Lang") : QString();
}

QString langFile(const QString& language) { return langFolder() + "/" + language + ".ini"; }

// The file as written: its section headers and its keys in order (case kept), read with a
// parser of our own so that duplicates and stray sections show, which the profile reader hides.
struct RawFile {
    // Stays false when the file cannot be opened, so a missing language file fails the UTF-8 check
    // instead of passing as an empty one.
    bool validUtf8 = false;
    QStringList sections;
    QStringList keys;
    QStringList duplicateKeys;
};

RawFile readRaw(const QString& path)
{
    RawFile raw;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return raw;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder does its work when its result is converted to QString, so this assignment has to
    // come before hasError() is asked.
    const QString text = decoder(file.readAll());
    raw.validUtf8 = !decoder.hasError();
    QSet<QString> seen;
    for (const QString& rawLine : text.split('\n')) {
        // Trimming also takes off the carriage return that a file with Windows line ends leaves
        // after the split at '\n'.
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            // Drops the two brackets: "[English]" has 9 characters, and 7 of them from index 1
            // give "English".
            raw.sections << line.mid(1, line.size() - 2);
            continue;
        }
        // The first equals sign separates key and value, so a value may contain more of them.
        // Lines without one are passed over.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // Keys are compared in lower case but stored as written: "Font->Name" followed by
        // "font->name" counts as a duplicate. The set covers the whole file and is not restarted
        // at a section header. A repeated key still goes into the key list as well.
        if (seen.contains(key.toLower()))
            raw.duplicateKeys << key;
        seen.insert(key.toLower());
        raw.keys << key;
    }
    return raw;
}

// Component names without a suffix. These are the buttons whose "->Caption" entry must exist and
// be empty; every other text must have content.
const QStringList kMainButtons = {"Connect_Btn",      "CaptureImage_Btn", "SaveImage_Btn",   "EditorImage_Btn",
                                  "DelViewVideo_Btn", "RecordVideo_Btn",  "PlayVideo_Btn",   "ImageProcess_Btn",
                                  "PrinterImage_Btn", "Exit_Btn"};

// The fixed keys of the text records, spelled as the program asks for them.
const QStringList kRecordKeys = {
    // main button hints
    "Connect_Btn", "DisConnect_Btn", "CaptureImage_Btn", "SaveImage_Btn", "EditorImage_Btn", "EditorImageExit_Btn",
    "DelViewVideo_Btn", "RecordVideo_Btn", "RecordStopVideo_Btn", "PlayVideo_Btn", "StopPlayVideo_Btn",
    "ImageProcess_Btn", "ImageProcessExit_Btn", "PrinterImage_Btn", "Exit_Btn",
    // message box
    "WhetherSaveImage_MsgBox", "WhetherDeleteImage_MsgBox", "WhetherExitKvala_MsgBox", "WhetherModifyImage",
    "AttentionTitle_MsgBox", "ErrorTitle_MsgBox", "ConnectSuccess_MsgBox", "ConnectFailed_MsgBox",
    "CannotRecordVideo_MsgBox", "CannotPlayVideo_MsgBox", "CannotSnapShot_MsgBox", "NoSupportVMR_MsgBox",
    "ScaleFileReplaced_MsgBox", "ScaleRecordDropped_MsgBox", "ZeroScaleLength_MsgBox",
    "RecordingDiskFull_MsgBox", "RecordingWriteFailed_MsgBox", "RecordingKept_MsgBox", "NothingRecorded_MsgBox",
    "CameraPulledOut_MsgBox", "RecordingNoRoom_MsgBox",
    // about, compressor, line style and folder dialogs
    "AboutTitle_Dlg", "CorporationInfo_Dlg", "VersionInfo_Dlg", "CopyRightInfo_Dlg", "IPAddressInfo_Dlg",
    "CompressTitle_Dlg", "CompressOptionInfo_Dlg", "LineTitle_Dlg", "LineOptionInfo_Dlg", "PathTitle_Dlg",
    "PathOptionInfo_Dlg",
    // scale dialog
    "SetRulerDlg_rsDlg", "WindowRulerFile_GB_rsDlg", "NewBtn_rsDlg", "SaveBtn_rsDlg", "DeleteBtn_rsDlg",
    "RenameBtn_rsDlg", "RulerColorBtn_rsDlg", "SemiAutomaticBtn_rsDlg", "Horizontal_ST_rsDlg", "Vertical_ST_rsDlg",
    "RulerRatio_RG_rsDlg", "HorizontalPos_RG_rsDlg", "VerticalPos_RG_rsDlg", "HorizontalOrigin_RG_rsDlg",
    "VerticalOrigin_RG_rsDlg", "PosNone_rsDlg", "PosTop_rsDlg", "PosBottom_rsDlg", "PosLeft_rsDlg",
    "PosRight_rsDlg", "PosCenter_rsDlg", "DefaultValue_CB_rsDlg", "LockRatio_rsDlg",
    // measurement label dialog
    "ShowMeasureInfoDlg_sdiDlg", "LineInfo_GB_sdiDlg", "SquareRectInfo_GB_sdiDlg", "CircleEllipseInfo_GB_sdiDlg",
    "OptionSeting_GB_sdiDlg", "ValueNone_sdiDlg", "ValueLength_sdiDlg", "ValuePerimeter_sdiDlg",
    "ValueArea_sdiDlg", "ValueCircumference_sdiDlg", "ValueRadius_sdiDlg", "ValueDiameter_sdiDlg",
    "Precision_ST_sdiDlg", "ChoiceColor_Btn_sdiDlg", "DisplayUnit_CB_sdiDlg",
    // scale name dialog, dialog buttons, camera status
    "NewScaleNameInfoDlg_nsnDlg", "PleaseNewName_GB_nsnDlg", "OKBtn_Dlg", "CancelBtn_Dlg", "DeviceToFound_Lab",
    "DeviceNotToFound_Lab",
    // calibration window
    "CalibrationTittle_Dlg_CW", "Lab_Lenght_CW", "Lab_MoveDistance_CW", "CB_DisplayScale_CW", "Btn_QuitDlg_CW",
    "RG_FixedAxisTittle_CW", "RG_NoneAxis_CW", "RG_HorizontalAxis_CW", "RG_VerticalAxis_CW"};

TEST(LanguageFiles, EachIsValidUtf8WithOneSectionNamedAsTheFileAndNoDuplicateKey)
{
    // Stops here when the folder is missing, since each language would otherwise fail on its own
    // with a less telling message. The macro must expand to a string literal, because it is joined
    // to the text at compile time.
    ASSERT_FALSE(langFolder().isEmpty()) << "resources/Lang not found in " KVALA_SOURCE_DIR;
    for (const QString& language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        const RawFile raw = readRaw(langFile(language));
        EXPECT_TRUE(raw.validUtf8);
        // Comparing whole lists demands exactly one header, spelled with the same case as the file
        // name. A second section, or none, fails.
        EXPECT_EQ(raw.sections, QStringList{language});
        EXPECT_TRUE(raw.duplicateKeys.isEmpty()) << qPrintable(raw.duplicateKeys.join(", "));
    }
}

TEST(LanguageFiles, AllDefineTheSameKeysIncludingEveryRecordKeyAndNoBareComponentKey)
{
    // The spelling in the English file counts: the sets below compare with case, so a key that
    // differs only in case is reported as both extra and lacking.
    const QStringList englishKeys = readRaw(langFile("English")).keys;
    const QSet<QString> english(englishKeys.begin(), englishKeys.end());
    // Only English is checked against the fixed list. The comparison of the key sets below carries
    // the result over to the other languages.
    for (const QString& key : kRecordKeys)
        EXPECT_TRUE(english.contains(key)) << qPrintable(key);
    // A bare key is an arrow with its property but no component name in front.
    for (const QString& bare : {QString("->Caption"), QString("->Hint")})
        EXPECT_FALSE(english.contains(bare)) << qPrintable(bare);

    for (const QString& language : kLanguages) {
        const QStringList keys = readRaw(langFile(language)).keys;
        const QSet<QString> own(keys.begin(), keys.end());
        // The two differences together prove the sets equal: this one finds keys English does not
        // have, the next one keys this language lacks.
        EXPECT_EQ(QStringList(QSet<QString>(own - english).values()), QStringList()) << qPrintable(language) << " only";
        EXPECT_EQ(QStringList(QSet<QString>(english - own).values()), QStringList()) << qPrintable(language) << " lacks";
    }
}

TEST(LanguageFiles, EveryTextIsThereButTheMainButtonCaptions)
{
    for (const QString& language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        const TTntIniFile ini(langFile(language));
        for (const QString& key : readRaw(langFile(language)).keys) {
            // "->Caption" is 9 characters long, so "Exit_Btn->Caption" is cut to "Exit_Btn" before
            // it is looked up. The ending is tested first, so a hint of the same button is treated
            // as an ordinary text.
            const bool pictureButton = key.endsWith("->Caption") && kMainButtons.contains(key.chopped(9));
            // The default text lets a button caption that is present but empty be told from one
            // the reader does not find.
            const QString value = ini.ReadString(language, key, "<missing>");
            if (pictureButton)
                EXPECT_EQ(value, QString()) << qPrintable(key);
            else
                EXPECT_FALSE(value.isEmpty()) << qPrintable(key);
        }
        // The loop above visits only keys that are in the file, so a caption entry that was
        // removed would go unnoticed there. An empty value is fine here, an absent one is not.
        for (const QString& button : kMainButtons)
            EXPECT_TRUE(ini.ValueExists(language, button + "->Caption")) << qPrintable(button);
    }
}

TEST(LanguageFiles, FontAndCharacterSetSuitTheLanguage)
{
    struct Row {
        const char* language;
        const char* charset;
        const char* font;
    };
    const Row rows[] = {
        {"English", "ANSI_CHARSET", "DejaVu Sans"},
        {"ChineseTraditional", "CHINESEBIG5_CHARSET", "WenQuanYi Micro Hei"},
        {"ChineseSimplified", "GB2312_CHARSET", "WenQuanYi Micro Hei"},
        {"Japanese", "SHIFTJIS_CHARSET", "WenQuanYi Micro Hei"},
        {"German", "ANSI_CHARSET", "DejaVu Sans"},
    };
    for (const Row& row : rows) {
        const TTntIniFile ini(langFile(row.language));
        // The default is a character set no row expects, so an absent entry fails instead of
        // passing by chance. The empty default for the font name works the same way.
        EXPECT_EQ(ini.ReadString(row.language, "Font->Charset", "EASTEUROPE_CHARSET"), QString(row.charset)) << row.language;
        EXPECT_EQ(ini.ReadString(row.language, "Font->Name", ""), QString(row.font)) << row.language;
    }
}

TEST(LanguageFiles, TraditionalAndSimplifiedChineseKeepToTheirOwnCharacters)
{
    // Pairs of the same character in its traditional and its simplified form.
    const QString traditional = "圖視刪設連錄開關檔儲攝頭標顏線點轉選顯濾鏡測單數語長寬無請輸復畫區與圓橢對調實際";
    // Position i here belongs to position i above. A pair may be listed only if neither form is
    // proper in the other script, since a single occurrence fails the test.
    const QString simplified  = "图视删设连录开关档储摄头标颜线点转选显滤镜测单数语长宽无请输复画区与圆椭对调实际";
    // The loop indexes both strings with one counter, so unequal lengths would pair the wrong
    // characters and run past the shorter string.
    ASSERT_EQ(traditional.size(), simplified.size());

    // Joins all values of one language as the program reads them. Keys and comment lines stay out,
    // so only the translated texts are searched.
    auto allText = [](const QString& language) {
        const TTntIniFile ini(langFile(language));
        QString text;
        for (const QString& key : readRaw(langFile(language)).keys)
            text += ini.ReadString(language, key, "");
        return text;
    };
    const QString traditionalText = allText("ChineseTraditional");
    const QString simplifiedText = allText("ChineseSimplified");
    for (qsizetype i = 0; i < traditional.size(); ++i) {
        EXPECT_FALSE(traditionalText.contains(simplified[i])) << "simplified " << qPrintable(QString(simplified[i]));
        EXPECT_FALSE(simplifiedText.contains(traditional[i])) << "traditional " << qPrintable(QString(traditional[i]));
    }
}

TEST(LanguageFiles, TranslationsDifferFromEnglishButForNamesNumbersAndSharedWords)
{
    // Texts that rightly read the same in several languages.
    const QSet<QString> shared = {"-",       "640*480",     "800*600",     "1024*768",    "1280*800",
                                  "1280*960", "1600*1200",  "OK",          "English",     "Deutsch",
                                  "日本語",   "繁體中文",   "简体中文",    "Quorba Corporation",
                                  "https://www.quorba.example", "DejaVu Sans", "ANSI_CHARSET",
                                  "Version 2.2", "Pause", "Radius", "Ellipse"};
    const QString englishFile = langFile("English");
    const TTntIniFile english(englishFile);
    const QStringList keys = readRaw(englishFile).keys;
    // Leaves out English, the first entry, which would be compared with itself and fail on nearly
    // every text.
    for (const QString& language : kLanguages.mid(1)) {
        const TTntIniFile ini(langFile(language));
        for (const QString& key : keys) {
            const QString value = ini.ReadString(language, key, "");
            // Empty values are the picture buttons' captions, or keys this language lacks, which
            // the key comparison reports. The shared list matches whole values with case, whatever
            // the key, so a changed version text must be entered there too.
            if (value.isEmpty() || shared.contains(value))
                continue;
            EXPECT_NE(value, english.ReadString("English", key, "")) << qPrintable(language) << " " << qPrintable(key);
        }
    }
}

} // namespace
