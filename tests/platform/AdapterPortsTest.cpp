// SPDX-License-Identifier: GPL-3.0-or-later
// COM numbers for serial adapters, worked out from port lists such as
// QSerialPortInfo gives on a laptop with USB adapters plugged in and out,
// and kept between runs in the adapters file.
#include "platform/AdapterPorts.h"

#include "platform/PortSurvey.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <map>
#include <ostream>

using namespace audrel::platform;

namespace audrel::platform {

// Lets gtest print a RememberedAdapter in a failed EXPECT_EQ as "{COMn, identity, description}".
// It sits in the type's own namespace so argument-dependent lookup finds it.
void PrintTo(const RememberedAdapter& adapter, std::ostream* out)
{
    *out << "{COM" << adapter.number << ", " << adapter.identity.toStdString() << ", "
         << adapter.description.toStdString() << "}";
}

} // namespace audrel::platform

namespace {

// What QSerialPortInfo reports for a few real devices.
SystemPort ftdi(const QString& location)
{
    // This port has a serial number plus vendor 0x0403 and product 0x6001, so its identity is
    // kFtdi ("0403:6001:A50285BI") whatever location it is plugged into. That is why the tests can
    // move it between ttyUSB0 and ttyUSB1 and still expect it to keep its number.
    return {location, QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
        QStringLiteral("A50285BI"), 0x0403, 0x6001,
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0")};
}
// This port has no serial number, so its identity falls back to the by-id path, which is kCh340.
SystemPort ch340(const QString& location)
{
    return {location, QStringLiteral("USB Serial"), QStringLiteral("1a86"), {}, 0x1a86, 0x7523,
        QStringLiteral("/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0")};
}
// An on-board port has only a location; onBoardNumber gives /dev/ttyS<index> the number index + 1,
// so onBoard(0) is COM1, up to index 15.
SystemPort onBoard(int index)
{
    return {QStringLiteral("/dev/ttyS%1").arg(index), {}, {}, {}, {}, {}, {}};
}
// A user's link file for COM<number>. Pass leadsSomewhere false for a link whose target is not
// there: it is captioned "(não encontrado)" and does not hold its number against an adapter.
PortLink link(int number, const QString& target, bool leadsSomewhere = true)
{
    return {
        QStringLiteral("/home/ana/.config/audrel/ports/COM%1").arg(number), target, leadsSomewhere};
}

// The identity of ftdi(): vendor, product and serial number joined by colons.
const QString kFtdi = QStringLiteral("0403:6001:A50285BI");
// The identity of ch340(): its by-id path, because it reports no serial number.
const QString kCh340 = QStringLiteral("/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0");

// Gathers the caption of every number from 1 to kPortCount whose source is not Nothing. An
// expected map therefore lists exactly the numbers in use, and an unused number is absent rather
// than shown with an empty caption.
std::map<int, QString> captionsOf(const PortMap& map)
{
    std::map<int, QString> captions;
    for (int n = 1; n <= kPortCount; ++n) {
        if (map.entry(n).source != PortSource::Nothing)
            captions[n] = portCaption(n, map.entry(n));
    }
    return captions;
}

} // namespace

TEST(AdapterPorts, EachAdapterKeepsTheNumberItWasFirstGiven)
{
    const struct
    {
        const char* name;
        QList<SystemPort> listed;
        QMap<int, PortLink> links;
        std::vector<RememberedAdapter> remembered;
        std::map<int, QString> captions; // every number that has something
        // Only the numbers listed here have their device checked. A number kept by an unplugged
        // adapter falls back to the on-board device name, so COM2 expects /dev/ttyS1.
        std::map<int, QString> devices;
        // What mapPorts hands back to be stored in the adapters file, in number order. A port
        // numbered by its on-board name and a port the user linked are left out.
        std::vector<RememberedAdapter> rememberedAfter;
    } cases[] = {
        {"a first adapter takes the lowest number after the on-board port",
            {onBoard(0), ftdi("/dev/ttyUSB0")}, {}, {},
            {{1, "COM1 — Porta serial (ttyS0)"}, {2, "COM2 — FT232R USB UART (ttyUSB0)"}},
            {{1, "/dev/ttyS0"}, {2, "/dev/ttyUSB0"}}, {{2, kFtdi, "FT232R USB UART"}}},
        {"a laptop without on-board ports: the adapter is COM1", {ftdi("/dev/ttyUSB0")}, {}, {},
            {{1, "COM1 — FT232R USB UART (ttyUSB0)"}}, {{1, "/dev/ttyUSB0"}},
            {{1, kFtdi, "FT232R USB UART"}}},
        {"back under another device name, beside a newcomer that came first",
            {ch340("/dev/ttyUSB0"), ftdi("/dev/ttyUSB1"), onBoard(0)}, {},
            {{2, kFtdi, "FT232R USB UART"}},
            {{1, "COM1 — Porta serial (ttyS0)"}, {2, "COM2 — FT232R USB UART (ttyUSB1)"},
                {3, "COM3 — USB Serial (ttyUSB0)"}},
            {{2, "/dev/ttyUSB1"}, {3, "/dev/ttyUSB0"}},
            {{2, kFtdi, "FT232R USB UART"}, {3, kCh340, "USB Serial"}}},
        {"an unplugged adapter keeps its number, shown as disconnected",
            {onBoard(0), ch340("/dev/ttyUSB0")}, {},
            {{2, kFtdi, "FT232R USB UART"}, {3, kCh340, "USB Serial"}},
            {{1, "COM1 — Porta serial (ttyS0)"}, {2, "COM2 — FT232R USB UART (desconectado)"},
                {3, "COM3 — USB Serial (ttyUSB0)"}},
            {{2, "/dev/ttyS1"}, {3, "/dev/ttyUSB0"}},
            {{2, kFtdi, "FT232R USB UART"}, {3, kCh340, "USB Serial"}}},
        {"the user's link wins: the adapter moves to the next number no one keeps",
            {onBoard(0), ftdi("/dev/ttyUSB0")}, {{2, link(2, "/dev/pts/4")}},
            {{2, kFtdi, "FT232R USB UART"}, {3, kCh340, "USB Serial"}},
            {{1, "COM1 — Porta serial (ttyS0)"}, {2, "COM2 — /dev/pts/4"},
                {3, "COM3 — USB Serial (desconectado)"}, {4, "COM4 — FT232R USB UART (ttyUSB0)"}},
            {{2, "/home/ana/.config/audrel/ports/COM2"}, {4, "/dev/ttyUSB0"}},
            {{3, kCh340, "USB Serial"}, {4, kFtdi, "FT232R USB UART"}}},
        {"an adapter the user linked gets no second number", {ftdi("/dev/ttyUSB0")},
            {{1, link(1, "/dev/ttyUSB0")}}, {}, {{1, "COM1 — FT232R USB UART (ttyUSB0)"}},
            {{1, "/home/ana/.config/audrel/ports/COM1"}}, {}},
        {"a link to nothing holds no number from an adapter", {ftdi("/dev/ttyUSB0")},
            {{1, link(1, "/dev/pts/9", false)}, {5, link(5, "/dev/pts/8", false)}}, {},
            {{1, "COM1 — FT232R USB UART (ttyUSB0)"}, {5, "COM5 — /dev/pts/8 (não encontrado)"}},
            {{1, "/dev/ttyUSB0"}, {5, "/home/ana/.config/audrel/ports/COM5"}},
            {{1, kFtdi, "FT232R USB UART"}}},
        {"on-board ports keep their numbers; one past COM16 is numbered as an adapter",
            {onBoard(1), onBoard(0), onBoard(16), ftdi("/dev/ttyUSB0")}, {}, {},
            {{1, "COM1 — Porta serial (ttyS0)"}, {2, "COM2 — Porta serial (ttyS1)"},
                {3, "COM3 — Adaptador serial (ttyS16)"}, {4, "COM4 — FT232R USB UART (ttyUSB0)"}},
            {{3, "/dev/ttyS16"}, {4, "/dev/ttyUSB0"}},
            {{3, "/dev/ttyS16", "Adaptador serial"}, {4, kFtdi, "FT232R USB UART"}}},
        {"newcomers in device order; twins without serial numbers told apart by their device",
            {SystemPort {"/dev/ttyUSB10", {}, {}, {}, {}, {}, {}},
                SystemPort {"/dev/ttyUSB2", {}, "Prolific", {}, {}, {}, {}},
                SystemPort {"/dev/ttyACM0", "Arduino Uno", {}, "0001", 0x2341, 0x0043, {}},
                SystemPort {"/dev/ttyACM1", "Arduino Uno", {}, "0001", 0x2341, 0x0043, {}}},
            {}, {},
            {{1, "COM1 — Arduino Uno (ttyACM0)"}, {2, "COM2 — Arduino Uno (ttyACM1)"},
                {3, "COM3 — Prolific (ttyUSB2)"}, {4, "COM4 — Adaptador serial (ttyUSB10)"}},
            {},
            {{1, "2341:0043:0001", "Arduino Uno"}, {2, "/dev/ttyACM1", "Arduino Uno"},
                {3, "/dev/ttyUSB2", "Prolific"}, {4, "/dev/ttyUSB10", "Adaptador serial"}}},
        {"a damaged adapters file: numbers out of range and repeats are dropped",
            {ftdi("/dev/ttyUSB0")}, {},
            {{0, "x", "X"}, {17, "y", "Y"}, {3, "", "Z"}, {5, kCh340, "USB Serial"}, {5, "z", "Z"},
                {6, kCh340, "USB Serial"}},
            {{1, "COM1 — FT232R USB UART (ttyUSB0)"}, {5, "COM5 — USB Serial (desconectado)"}}, {},
            {{1, kFtdi, "FT232R USB UART"}, {5, kCh340, "USB Serial"}}},
    };
    // Worked cases: a returning FTDI keeps COM2 from the file, so the newer CH340 takes COM3 even
    // though it is listed first. A link at COM2 pushes the FTDI to COM4, because COM3 is still
    // kept by the unplugged CH340. ttyS16 is past COM16, so it is numbered like an adapter, with
    // its path as identity. Newcomers go in natural device order, ttyUSB2 before ttyUSB10. Of two
    // twins sharing one serial, the second is told apart by its device path. In the damaged file,
    // numbers 0 and 17, an entry without identity, a second COM5 and a second kCh340 are all
    // dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // mapPorts is a pure function of the listed ports, the links and the remembered adapters,
        // so each case needs no files.
        const PortMap map = mapPorts(c.listed, c.links, c.remembered);
        EXPECT_EQ(captionsOf(map), c.captions);
        for (const auto& [number, device] : c.devices)
            EXPECT_EQ(map.entry(number).device, device) << "COM" << number;
        // RememberedAdapter needs operator== for this comparison, and the PrintTo above for a
        // readable failure.
        EXPECT_EQ(map.remembered, c.rememberedAfter);
    }
}

// When no number is free, a new adapter takes over the lowest number held by an unplugged adapter.
// Here that is COM5: COM7 is plugged in and COM1 to COM4 are on board.
TEST(AdapterPorts, WhenEveryNumberIsKeptANewAdapterTakesTheLowestUnpluggedOnes)
{
    // COM1..COM4 on board, COM5..COM16 kept for twelve adapters of which
    // only the one on COM7 is plugged in.
    QList<SystemPort> listed {onBoard(0), onBoard(1), onBoard(2), onBoard(3),
        SystemPort {"/dev/ttyUSB0", "Sete", {}, {}, {}, {}, "/dev/serial/by-id/sete"},
        ftdi("/dev/ttyUSB1")};
    // Twelve adapters fill COM5 to COM16. Only COM7's identity, the by-id path of "Sete", matches
    // a listed port.
    std::vector<RememberedAdapter> remembered;
    for (int n = 5; n <= 16; ++n)
        remembered.push_back({n,
            n == 7 ? QStringLiteral("/dev/serial/by-id/sete") : QStringLiteral("antigo-%1").arg(n),
            QStringLiteral("Antigo")});
    // The FTDI takes COM5 and replaces the entry the unplugged adapter had. The list stays at
    // twelve, and the new entry comes first because the list is in number order.
    const PortMap map = mapPorts(listed, {}, remembered);
    EXPECT_EQ(portCaption(5, map.entry(5)), QStringLiteral("COM5 — FT232R USB UART (ttyUSB1)"));
    EXPECT_EQ(portCaption(7, map.entry(7)), QStringLiteral("COM7 — Sete (ttyUSB0)"));
    EXPECT_EQ(portCaption(6, map.entry(6)), QStringLiteral("COM6 — Antigo (desconectado)"));
    ASSERT_EQ(map.remembered.size(), 12u);
    EXPECT_EQ(map.remembered.front(), (RememberedAdapter {5, kFtdi, "FT232R USB UART"}));

    // Sixteen present at once: the seventeenth gets no number.
    listed << ch340("/dev/ttyUSB2");
    // With the eleven other adapters listed under their remembered by-id paths, all sixteen
    // numbers have a present device. The CH340 added above is therefore the seventeenth and gets
    // nothing.
    for (int n = 5; n <= 16; ++n) {
        if (n != 7)
            listed << SystemPort {QStringLiteral("/dev/ttyACM%1").arg(n), {}, {}, {}, {}, {},
                QStringLiteral("antigo-%1").arg(n)};
    }
    // Numbers and identities come back unchanged, but COM5's description is replaced by "Adaptador
    // serial". That is the fallback for a port with no description, which is what the ttyACM5 port
    // is.
    const PortMap full = mapPorts(listed, {}, remembered);
    for (int n = 1; n <= kPortCount; ++n)
        EXPECT_NE(full.entry(n).device, QStringLiteral("/dev/ttyUSB2")) << "COM" << n;
    ASSERT_EQ(full.remembered.size(), remembered.size());
    for (std::size_t i = 0; i < remembered.size(); ++i) {
        EXPECT_EQ(full.remembered[i].number, remembered[i].number);
        EXPECT_EQ(full.remembered[i].identity, remembered[i].identity);
    }
    EXPECT_EQ(full.remembered[0].description, QStringLiteral("Adaptador serial"))
        << "the words of the adapter seen last";
}

TEST(AdapterPorts, IdentityAndOnBoardNumbers)
{
    EXPECT_EQ(adapterIdentity(ftdi("/dev/ttyUSB3")), kFtdi);
    EXPECT_EQ(adapterIdentity(ch340("/dev/ttyUSB3")), kCh340) << "no serial number";
    EXPECT_EQ(
        adapterIdentity({"/dev/ttyUSB3", {}, {}, "A1", {}, {}, {}}), QStringLiteral("/dev/ttyUSB3"))
        << "a serial number without vendor and product is not enough";
    EXPECT_EQ(onBoardNumber("/dev/ttyS0"), 1);
    EXPECT_EQ(onBoardNumber("/dev/ttyS15"), 16);
    EXPECT_EQ(onBoardNumber("/dev/ttyS16"), 0);
    EXPECT_EQ(onBoardNumber("/dev/ttyS"), 0);
    EXPECT_EQ(onBoardNumber("/dev/ttyUSB0"), 0);
    EXPECT_EQ(onBoardNumber("/dev/ttyS1x"), 0);
    EXPECT_EQ(onBoardNumber("\\\\.\\COM3"), 3) << "Windows numbers its ports itself";
    EXPECT_EQ(onBoardNumber("COM16"), 16);
    EXPECT_EQ(onBoardNumber("COM17"), 0);
    EXPECT_EQ(onBoardNumber("/dev/COM3"), 0);
}

// surveyPorts reads the adapters file, maps the ports and writes the result back. Three runs
// therefore share state through the file under the temporary XDG_CONFIG_HOME. The variable stays
// set for the rest of the process.
TEST(PortSurvey, NumbersAreKeptInTheAdaptersFileAndLinksWin)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    EXPECT_EQ(adapterFilePath(), config.path() + QStringLiteral("/audrel/adapters.conf"));

    // On the first run, COM1 is on board, and the CH340 and FTDI take COM2 and COM3 in device
    // order.
    PortMap map = surveyPorts({onBoard(0), ch340("/dev/ttyUSB0"), ftdi("/dev/ttyUSB1")});
    EXPECT_EQ(map.entry(2).device, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(map.entry(3).device, QStringLiteral("/dev/ttyUSB1"));
    QFile file(adapterFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The file holds one [COMn] section per adapter, with description and identity keys, in the
    // order checked here.
    EXPECT_TRUE(text.contains("[COM3]\ndescription=FT232R USB UART\nidentity=0403:6001:A50285BI"))
        << text.constData();

    // The next run, with the FTDI adapter alone in another socket.
    map = surveyPorts({onBoard(0), ftdi("/dev/ttyUSB0")});
    EXPECT_EQ(map.entry(3).device, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(map.entry(2).source, PortSource::AbsentAdapter);

    // The user links COM3 to another device.
    ASSERT_TRUE(QDir().mkpath(portLinkFolder()));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), portLinkPath(3)));
    // A link that leads somewhere wins its number, so the FTDI moves to the next number no one
    // keeps, COM4. The file is rewritten with the CH340 at 2 and the FTDI at 4.
    map = surveyPorts({onBoard(0), ftdi("/dev/ttyUSB0")});
    EXPECT_EQ(map.entry(3).device, portLinkPath(3));
    EXPECT_EQ(portCaption(3, map.entry(3)), QStringLiteral("COM3 — /dev/null"));
    EXPECT_EQ(map.entry(4).device, QStringLiteral("/dev/ttyUSB0"));
    const auto kept = rememberedAdapters();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1], (RememberedAdapter {4, kFtdi, "FT232R USB UART"}));
}
