// The message-box service: every text a control or a host shows the user goes through it. A running
// program uses real dialogs; tests install a recording stand-in and assert the texts.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace quor::host {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Critical };
enum class MessageResult { Ok, Cancel, Yes, No };

struct MessageRequest {
    std::string text;
    std::string title; // empty: the application's own title
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    bool operator==(const MessageRequest&) const = default;
};

class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    // Shows the message and returns when the user has answered it.
    virtual MessageResult show(const MessageRequest& request) = 0;
    MessageResult show(std::string text) {
        MessageRequest request;
        request.text = std::move(text);
        return show(request);
    }
};

// Real modal dialogs, owned by the given window (or none).
class DialogMessageBoxes : public MessageBoxService {
  public:
    explicit DialogMessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}
    MessageResult show(const MessageRequest& request) override;

  private:
    QWidget* owner_;
};

// Records each request and answers with a fixed result, showing nothing.
class RecordingMessageBoxes : public MessageBoxService {
  public:
    explicit RecordingMessageBoxes(MessageResult answer = MessageResult::Ok) : answer_(answer) {}
    MessageResult show(const MessageRequest& request) override {
        shown.push_back(request);
        return answer_;
    }
    std::vector<MessageRequest> shown;

  private:
    MessageResult answer_;
};

// The service used where no host hands one down. Starts as real dialogs; replaceable for tests.
MessageBoxService& defaultMessageBoxes();
void setDefaultMessageBoxes(MessageBoxService* service); // nullptr restores real dialogs

} // namespace quor::host
