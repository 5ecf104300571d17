// The agent's icon in a real XEmbed tray (trayer) on an X server of the test's own, with a session bus on which no
// StatusNotifierItem host runs, as on a plain window manager with a tint2-like panel. The test clicks and types
// through XTest (xdotool) and reads what the agent shows from the X server's window tree.

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include "support/PrivateSession.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::TempDir;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T>
Reply<T> owned(T* reply) {
  return Reply<T>(reply, &std::free);
}

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool contains(const Rect& o) const {
    return x <= o.x && y <= o.y && o.x + o.width <= x + width && o.y + o.height <= y + height;
  }
  bool intersects(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

// A window as the X server has it, in root coordinates.
struct Window {
  xcb_window_t id = XCB_NONE;
  xcb_window_t parent = XCB_NONE;
  xcb_window_t topLevel = XCB_NONE;  // the child of the root it lies in
  bool viewable = false;
  bool overrideRedirect = false;
  Rect rect;
  std::string instance;  // of WM_CLASS
  std::string name;      // _NET_WM_NAME
};

// Just enough of a client to read the window tree and be woken when it changes.
class XDisplay {
 public:
  explicit XDisplay(const std::string& name) : connection_(xcb_connect(name.c_str(), nullptr)) {
    if (xcb_connection_has_error(connection_) != 0) return;
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, screen_->root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection_);
  }
  ~XDisplay() { xcb_disconnect(connection_); }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool connected() const { return screen_ != nullptr; }
  Rect screen() const { return {0, 0, screen_->width_in_pixels, screen_->height_in_pixels}; }

  xcb_window_t selectionOwner(const char* selection) {
    const auto owner = owned(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, atom(selection)), nullptr));
    return owner ? owner->owner : XCB_NONE;
  }

  std::vector<Window> windows() {
    std::vector<Window> all;
    collect(screen_->root, XCB_NONE, all);
    return all;
  }

  // Until found() holds, woken by each change of the window tree and, for what X does not report (files, processes),
  // every tenth of a second; the limit only ends a test that would otherwise hang.
  bool waitUntil(const std::function<bool()>& found) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!found()) {
      if (std::chrono::steady_clock::now() > deadline || xcb_connection_has_error(connection_) != 0) return false;
      pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
      poll(&ready, 1, 100);
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }
    return true;
  }

 private:
  xcb_atom_t atom(const char* name) {
    const auto reply =
        owned(xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
  }

  std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    const auto reply = owned(
        xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1024), nullptr));
    if (!reply) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       xcb_get_property_value_length(reply.get()));
  }

  void collect(xcb_window_t parent, xcb_window_t topLevel, std::vector<Window>& all) {
    const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      Window w;
      w.id = children[i];
      w.parent = parent;
      w.topLevel = topLevel == XCB_NONE ? w.id : topLevel;
      const auto attributes =
          owned(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, w.id), nullptr));
      const auto geometry = owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, w.id), nullptr));
      const auto origin = owned(xcb_translate_coordinates_reply(
          connection_, xcb_translate_coordinates(connection_, w.id, screen_->root, 0, 0), nullptr));
      // Gone while the tree was read.
      if (!attributes || !geometry || !origin) continue;
      w.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
      w.overrideRedirect = attributes->override_redirect != 0;
      w.rect = {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
      const std::string wmClass = property(w.id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
      w.instance = wmClass.substr(0, wmClass.find('\0'));
      w.name = property(w.id, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
      all.push_back(w);
      collect(w.id, w.topLevel, all);
    }
  }

  xcb_connection_t* connection_;
  xcb_screen_t* screen_ = nullptr;
};

class TrayOnXHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::isRoot()) GTEST_SKIP() << "the agent runs in a mount namespace of its own, which needs root";
    for (const char* tool : {"Xvfb", "trayer", "xdotool", "dbus-daemon"}) {
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) GTEST_SKIP() << tool << " is not installed";
    }
    displayName_ = display_.emplace(testing::PrivateDisplay::Options{"800x600x24"}).name();
    ASSERT_FALSE(displayName_.empty()) << "Xvfb did not start";
    x_ = std::make_unique<XDisplay>(displayName_);
    ASSERT_TRUE(x_->connected());

    // A session bus as desktops have one, with no StatusNotifierItem host on it: the icon goes to the X tray.
    busAddress_ = QString::fromStdString(bus_.emplace().address());
    ASSERT_FALSE(busAddress_.isEmpty()) << "dbus-daemon did not start";

    // A top panel of 24 pixels at the right, as tint2 and most panels have their tray.
    tray_.setProcessEnvironment(environment());
    tray_.start(
        QStringLiteral("trayer"),
        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
         QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"), QStringLiteral("24")});
    ASSERT_TRUE(tray_.waitForStarted());
    ASSERT_TRUE(x_->waitUntil([this] { return x_->selectionOwner("_NET_SYSTEM_TRAY_S0") != XCB_NONE; }))
        << "the tray never took the tray selection";

    std::filesystem::create_directories(home_ / ".config/Lunvik");
    std::filesystem::create_directories(home_ / "Documents");
    std::filesystem::create_directories(home_ / "bin");
    std::filesystem::create_directories(home_ / "run");
    std::filesystem::permissions(home_ / "run", std::filesystem::perms::owner_all);
    testing::writeFile(home_ / ".config/Lunvik/Lunvik.conf", "[General]\nfirstTimeStart=false\n");
    // What the desktop would open, written down instead.
    testing::writeFile(home_ / "bin/xdg-open", "#!/bin/sh\necho \"$@\" >>'" + (home_ / "opened") + "'\n");
    std::filesystem::permissions(home_ / "bin/xdg-open", std::filesystem::perms::owner_all);
  }

  void TearDown() override {
    for (QProcess* process : {&agent_, &tray_}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->terminate();
      if (!process->waitForFinished(30000)) {
        process->kill();
        process->waitForFinished(30000);
      }
    }
  }

  QProcessEnvironment environment() const {
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), QString::fromStdString(home_.path()));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home_ / ".config"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(home_ / ".local/state"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(home_ / "run"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(displayName_));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    env.insert(QStringLiteral("PATH"),
               QString::fromStdString(home_ / "bin:") + qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
    return env;
  }

  void startAgent() {
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    agent_.setProcessEnvironment(env);
    // Mounts of tests running at the same time never reach this agent.
    agent_.setChildProcessModifier([] {
      if (!testing::enterOwnMountNamespace()) _exit(126);
    });
    agent_.setProcessChannelMode(QProcess::ForwardedChannels);
    agent_.start(QStringLiteral(LUNVIK_AGENT), {});
    ASSERT_TRUE(agent_.waitForStarted());
  }

  // Without an event loop, the process is only seen to end when asked.
  bool agentEnded() { return agent_.state() == QProcess::NotRunning || agent_.waitForFinished(0); }

  // The agent's windows that are shown, and the one of them the predicate picks.
  std::optional<Window> agentWindow(const std::function<bool(const Window&)>& pick) {
    for (const Window& w : x_->windows()) {
      if (w.viewable && w.instance == "lunvik" && pick(w)) return w;
    }
    return std::nullopt;
  }
  std::optional<Window> waitForAgentWindow(const std::function<bool(const Window&)>& pick) {
    std::optional<Window> found;
    x_->waitUntil([&] { return (found = agentWindow(pick)).has_value() || agentEnded(); });
    return found;
  }

  // For the failure message.
  std::string tree() {
    std::ostringstream out;
    for (const Window& w : x_->windows()) {
      out << "\n  " << w.id;
      if (w.id != w.topLevel) out << " in " << w.topLevel;
      out << " " << w.rect << " '" << w.instance << "' '" << w.name << "'" << (w.viewable ? " shown" : "")
          << (w.overrideRedirect ? " override-redirect" : "");
    }
    return out.str();
  }

  // Docked: the tray has taken the icon into a window of its own, made room for it there (it grows as icons dock) and
  // put that window back in the top right corner it was started for. The tray grows its panel where it stands, past
  // the screen's edge, and moves it in only once told of the new size: an icon seen in between is not where it stays,
  // and a click there lands beside it.
  std::optional<Window> waitForDockedIcon() {
    std::optional<Window> icon;
    const Rect screen = x_->screen();
    x_->waitUntil([&] {
      const std::vector<Window> all = x_->windows();
      for (const Window& w : all) {
        if (!w.viewable || w.instance != "lunvik" || w.topLevel == w.id) continue;
        for (const Window& host : all) {
          if (host.id == w.topLevel && host.rect.contains(w.rect) && host.rect.y == 0 &&
              host.rect.x + host.rect.width == screen.width) {
            icon = w;
          }
        }
      }
      return icon.has_value() || agentEnded();
    });
    return icon;
  }
  // A menu is a popup: a window no window manager places.
  std::optional<Window> waitForMenu() {
    return waitForAgentWindow([](const Window& w) { return w.topLevel == w.id && w.overrideRedirect; });
  }
  bool menuShown() {
    return agentWindow([](const Window& w) { return w.topLevel == w.id && w.overrideRedirect; }).has_value();
  }

  void xdotool(const QStringList& args) {
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("xdotool"), args);
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << "xdotool " << args.join(QLatin1Char(' ')).toStdString() << ": "
                                  << tool.readAll().toStdString();
  }
  // Clicks follow each other faster than a user's: each lands far enough from the one before for no two of them to
  // make a double click.
  void leftClick(const Window& icon) {
    const int inset = nextClickNear_ ? icon.rect.width / 5 : icon.rect.width * 4 / 5;
    nextClickNear_ = !nextClickNear_;
    xdotool({QStringLiteral("mousemove"), QString::number(icon.rect.x + inset), QString::number(icon.rect.y + inset),
             QStringLiteral("click"), QStringLiteral("1")});
  }

  std::string opened() const {
    std::error_code ec;
    return std::filesystem::exists(home_ / "opened", ec) ? testing::readFile(home_ / "opened") : std::string();
  }

  TempDir home_;
  std::optional<testing::PrivateDisplay> display_;
  std::string displayName_;
  std::unique_ptr<XDisplay> x_;
  std::optional<testing::PrivateBus> bus_;
  QString busAddress_;
  QProcess tray_;
  QProcess agent_;
  bool nextClickNear_ = true;
};

// The menu opens on the left click most hosts leave to the program, beside the tray: over the icon, the click that
// closes it again would land on its first item.
TEST_F(TrayOnXHostTest, LeftClickOpensTheMenuBesideTheTray) {
  startAgent();
  const std::optional<Window> icon = waitForDockedIcon();
  ASSERT_TRUE(icon) << "the icon never docked:" << tree();

  leftClick(*icon);
  const std::optional<Window> menu = waitForMenu();
  ASSERT_TRUE(menu) << "no menu after a left click:" << tree();
  EXPECT_FALSE(menu->rect.intersects(icon->rect)) << "menu " << menu->rect << ", icon " << icon->rect;
  const Rect screen = x_->screen();
  EXPECT_TRUE(menu->rect.x >= 0 && menu->rect.y >= 0 && menu->rect.x + menu->rect.width <= screen.width &&
              menu->rect.y + menu->rect.height <= screen.height)
      << "menu " << menu->rect << " off the screen";

  // A second click on the icon closes it.
  leftClick(*icon);
  EXPECT_TRUE(x_->waitUntil([this] { return !menuShown(); })) << "the menu stayed open";
}

// Each item does what it says, found from the ends of the menu as a user's keys find them.
TEST_F(TrayOnXHostTest, ItemsActInTheirOrder) {
  startAgent();
  const std::optional<Window> icon = waitForDockedIcon();
  ASSERT_TRUE(icon) << "the icon never docked:" << tree();
  const std::string documents = "file://" + (home_ / "Documents") + "\n";
  const std::string logs = "file://" + (home_ / ".local/state/lunvik/logs") + "\n";

  struct Case {
    const char* item;
    QStringList keys;
    std::function<bool()> done;
  };
  const std::vector<Case> cases = {
      {"Open Download Folder", {QStringLiteral("Down")}, [&] { return opened() == documents; }},
      {"Open Log Folder",
       {QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Up")},
       [&] { return opened() == documents + logs; }},
      {"Preferences…",
       {QStringLiteral("Up"), QStringLiteral("Up")},
       [&] {
         return agentWindow([](const Window& w) { return w.topLevel == w.id && w.name == "Lunvik Preferences"; })
             .has_value();
       }},
      {"Quit Lunvik", {QStringLiteral("Up")}, [&] { return agentEnded(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    leftClick(*icon);
    const std::optional<Window> menu = waitForMenu();
    ASSERT_TRUE(menu) << "no menu after a left click:" << tree();
    // Whether or not the menu's keyboard grab is in place yet, the keys reach the agent: the pointer is on its icon.
    QStringList args{QStringLiteral("key")};
    args << c.keys << QStringLiteral("Return");
    xdotool(args);
    EXPECT_TRUE(x_->waitUntil(c.done)) << "opened: " << opened() << tree();
    // The pointer is the menu's until it is gone.
    ASSERT_TRUE(x_->waitUntil([this] { return !menuShown(); }));
  }
  EXPECT_EQ(agent_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(agent_.exitCode(), 0);
}

}  // namespace
}  // namespace lunvik

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
