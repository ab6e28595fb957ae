/*
 * Builds the members of WsSession that carry frames in both directions, for unencrypted sockets.
 */
#include "backend/http/WsSessionTraffic.ipp"

namespace mageborn::backend {

template void WsSession<beast::tcp_stream>::Read();
template void WsSession<beast::tcp_stream>::Forward(std::string);
template void WsSession<beast::tcp_stream>::Queue(std::string);
template void WsSession<beast::tcp_stream>::Write();

}  // namespace mageborn::backend
