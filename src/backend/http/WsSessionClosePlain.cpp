/*
 * Builds the closing members of WsSession for unencrypted sockets, apart from the refusal.
 */
#include "backend/http/WsSessionClose.ipp"

namespace mageborn::backend {

template void WsSession<beast::tcp_stream>::End(const std::string&);
template void WsSession<beast::tcp_stream>::GoAway();
template void WsSession<beast::tcp_stream>::Close();

}  // namespace mageborn::backend
