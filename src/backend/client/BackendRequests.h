#pragma once

#include <string>
#include <vector>

#include "backend/api/ApiTypes.h"

// The service's routes as requests. JSON arguments are JSON text ("columns" objects); text
// arguments are escaped here.
namespace mageborn::backend::requests {

struct TransactionOp {
  std::string table;
  std::string inDate;
  std::string columnsJson;  // JSON object text of column -> plain value
};

ApiRequest Version();
ApiRequest UtcTime();
ApiRequest SignUp(const std::string& customId, const std::string& password);
ApiRequest Login(const std::string& customId, const std::string& password);
ApiRequest Refresh(const std::string& refreshToken);
ApiRequest Logout();
ApiRequest UserInfo();
ApiRequest UpdateNickname(const std::string& nickname);
ApiRequest PushToken(const std::string& token, const std::string& platform);
ApiRequest MyRows(const std::string& table);
ApiRequest Insert(const std::string& table, const std::string& columnsJson);
ApiRequest Update(const std::string& table, const std::string& inDate, const std::string& columnsJson);
ApiRequest Transaction(const std::vector<TransactionOp>& ops);
ApiRequest RankingScore(const std::string& rankingId, const std::string& inDate, const std::string& columnsJson);
ApiRequest RankingTop(const std::string& rankingId, int limit);
ApiRequest RankingMine(const std::string& rankingId);
ApiRequest Mail();
ApiRequest ReceiveMail(const std::string& inDate);
ApiRequest RedeemCoupon(const std::string& code);
// A store receipt for the server to check and deliver.
ApiRequest DeliverPurchase(const std::string& payload, const std::string& signature);
ApiRequest MyPurchases();
ApiRequest ChatChannels(const std::string& group);
ApiRequest ChatJoin();
ApiRequest ChatSend(const std::string& text);
ApiRequest ChatFilter(bool enabled);
ApiRequest ChatMessagesAfter(long long afterId);  // negative: the history
ApiRequest GameLog(const std::string& type, const std::string& fieldsJson);

// Text as a JSON string literal, quotes included.
std::string JsonString(const std::string& text);

}  // namespace mageborn::backend::requests
