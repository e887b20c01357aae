#pragma once

// The page of the player's own drawings: the newest few, each with its snapshot once
// finished, a name that can be edited in place, play and delete; a way to bring a new
// picture (the desktop's file chooser when there is one, else a path typed in, and always a
// file dropped on the window), which opens the preview.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/TextInput.h"

namespace UI_Panel {

class PanelDrawing;

class PanelDrawings : public Engine::Component {
public:
    struct Row {
        Engine::Ref<Engine::Object> root;
        Engine::Ref<Engine::TextInput> name;
        Engine::Ref<Engine::ImageWidget> picture;
        Engine::Ref<Engine::Button> playButton;
        Engine::Ref<Engine::Button> deleteButton;
    };
    struct Drawing {
        int id = 0;
        std::string title;
    };
    // The file chooser's answer: a path, or none with why (empty: the player closed it).
    struct Choice {
        std::optional<std::string> path;
        std::string why;  // a term of the string tables, and its values
        std::map<std::string, std::string> values = {};
    };

    std::vector<Row> rows;  // newest first
    Engine::Ref<Engine::Button> addButton;
    Engine::Ref<Engine::Button> homeButton;
    Engine::Ref<Engine::TextInput> pathInput;  // shown when there is no file chooser
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Label> message;
    Engine::Ref<PanelDrawing> preview;

    // The collaborators the scene author gives.
    std::function<std::vector<Drawing>()> list;
    std::function<Engine::Sprite(int id)> snapshot;  // empty while not finished
    std::function<void(int id, const std::string& name)> rename;
    std::function<void(int id)> remove;
    // Blocks while the player chooses (runs off the frame loop); none when no chooser exists.
    std::function<Choice()> choose;
    bool hasChooser = false;

    Engine::Signal<int> onPlay;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Refresh();
    void OnAdd();
    void OnOpen();
    // A picture to preview, from any source.
    void Bring(const std::string& path);

private:
    struct Pending {
        std::mutex mutex;
        bool running = false;
        std::optional<Choice> done;
    };
    std::vector<Drawing> shown_;
    int armed_ = -1;  // the row whose Delete was tapped once
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
};

}  // namespace UI_Panel
