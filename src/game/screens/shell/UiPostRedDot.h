#pragma once

#include "game/screens/shell/UiRedDotBase.h"
#include "game/screens/store/PostManager.h"

namespace mageborn {

// On the mail menu: shown while mail is waiting, set at start and after every refresh.
class UiPostRedDot : public UiRedDotBase {
 public:
  using UiRedDotBase::UiRedDotBase;

 protected:
  void Subscribe() override {
    if (!PostManager::IsInstance()) {
      Show(false);
      return;
    }
    PostManager& post = PostManager::Instance();
    Show(!post.PostList().empty());
    Own(post.WhenPostRefreshed.Subscribe([this, &post] { Show(!post.PostList().empty()); }));
  }
};

}  // namespace mageborn
