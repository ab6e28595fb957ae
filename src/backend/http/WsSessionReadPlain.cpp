/*
 * Builds the receiving members of WsSession for unencrypted sockets.
 */
#include "backend/http/WsSessionRead.ipp"

namespace mageborn::backend {

template void WsSession<beast::tcp_stream>::Read();
template void WsSession<beast::tcp_stream>::Forward(std::string);

}  // namespace mageborn::backend
