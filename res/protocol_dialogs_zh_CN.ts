<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CEpnSettingsDlg</name>
    <message>
        <source>Protocol Settings</source>
        <translation>协议设置</translation>
    </message>
    <message>
        <source>service addr</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>register ttl</source>
        <translation>注册周期</translation>
    </message>
    <message>
        <source>phone number</source>
        <translation>电话号码</translation>
    </message>
    <message>
        <source>account</source>
        <translation>帐号</translation>
    </message>
    <message>
        <source>pin</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>dtmf</source>
        <translation>DTMF 方式</translation>
    </message>
    <message>
        <source>rtp port</source>
        <translation>RTP 端口</translation>
    </message>
    <message>
        <source>tos</source>
        <translation>TOS</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>super password</source>
        <translation>超级密码</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>EPN Settings</source>
        <translation>EPN 设置</translation>
    </message>
</context>
<context>
    <name>CH323SettingsDlg</name>
    <message>
        <source>Protocol Settings</source>
        <translation>协议设置</translation>
    </message>
    <message>
        <source>use service</source>
        <translation>使用服务</translation>
    </message>
    <message>
        <source>register ttl</source>
        <translation>注册周期</translation>
    </message>
    <message>
        <source>service type</source>
        <translation>服务类型</translation>
    </message>
    <message>
        <source>service addr</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>nat traversal</source>
        <translation>NAT 穿越</translation>
    </message>
    <message>
        <source>nat addr</source>
        <translation>NAT 地址</translation>
    </message>
    <message>
        <source>nat ttl</source>
        <translation>NAT 周期</translation>
    </message>
    <message>
        <source>phone number</source>
        <translation>电话号码</translation>
    </message>
    <message>
        <source>account</source>
        <translation>帐号</translation>
    </message>
    <message>
        <source>pin</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>ras port</source>
        <translation>RAS 端口</translation>
    </message>
    <message>
        <source>q931 port</source>
        <translation>Q931 端口</translation>
    </message>
    <message>
        <source>h245 port</source>
        <translation>H245 端口</translation>
    </message>
    <message>
        <source>rtp port</source>
        <translation>RTP 端口</translation>
    </message>
    <message>
        <source>tos</source>
        <translation>TOS</translation>
    </message>
    <message>
        <source>local type</source>
        <translation>本地类型</translation>
    </message>
    <message>
        <source>dtmf</source>
        <translation>DTMF 方式</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>super password</source>
        <translation>超级密码</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>H323 Settings</source>
        <translation>H323 设置</translation>
    </message>
</context>
<context>
    <name>CIax2SettingsDlg</name>
    <message>
        <source>Protocol Settings</source>
        <translation>协议设置</translation>
    </message>
    <message>
        <source>use service</source>
        <translation>使用服务</translation>
    </message>
    <message>
        <source>service addr</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>register ttl</source>
        <translation>注册周期</translation>
    </message>
    <message>
        <source>phone number</source>
        <translation>电话号码</translation>
    </message>
    <message>
        <source>account</source>
        <translation>帐号</translation>
    </message>
    <message>
        <source>pin</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>local port</source>
        <translation>本地端口</translation>
    </message>
    <message>
        <source>dtmf</source>
        <translation>DTMF 方式</translation>
    </message>
    <message>
        <source>tos</source>
        <translation>TOS</translation>
    </message>
    <message>
        <source>remote dialplan</source>
        <translation>远程拨号规则</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>super password</source>
        <translation>超级密码</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>IAX2 Settings</source>
        <translation>IAX2 设置</translation>
    </message>
</context>
<context>
    <name>CMgcpSettingsDlg</name>
    <message>
        <source>Protocol Settings</source>
        <translation>协议设置</translation>
    </message>
    <message>
        <source>service type</source>
        <translation>服务类型</translation>
    </message>
    <message>
        <source>ca addr</source>
        <translation>呼叫代理地址</translation>
    </message>
    <message>
        <source>register ttl</source>
        <translation>注册周期</translation>
    </message>
    <message>
        <source>nat traversal</source>
        <translation>NAT 穿越</translation>
    </message>
    <message>
        <source>nat addr</source>
        <translation>NAT 地址</translation>
    </message>
    <message>
        <source>nat ttl</source>
        <translation>NAT 周期</translation>
    </message>
    <message>
        <source>phone number</source>
        <translation>电话号码</translation>
    </message>
    <message>
        <source>endpoint id</source>
        <translation>端点标识</translation>
    </message>
    <message>
        <source>domain</source>
        <translation>域名</translation>
    </message>
    <message>
        <source>register port</source>
        <translation>注册端口</translation>
    </message>
    <message>
        <source>rtp port</source>
        <translation>RTP 端口</translation>
    </message>
    <message>
        <source>tos</source>
        <translation>TOS</translation>
    </message>
    <message>
        <source>local type</source>
        <translation>本地类型</translation>
    </message>
    <message>
        <source>dtmf</source>
        <translation>DTMF 方式</translation>
    </message>
    <message>
        <source>dtmf payload</source>
        <translation>DTMF 负载类型</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>super password</source>
        <translation>超级密码</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>MGCP Settings</source>
        <translation>MGCP 设置</translation>
    </message>
</context>
<context>
    <name>CNet2PhoneSettingsDlg</name>
    <message>
        <source>Protocol Settings</source>
        <translation>协议设置</translation>
    </message>
    <message>
        <source>service addr</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>service id</source>
        <translation>服务标识</translation>
    </message>
    <message>
        <source>register ttl</source>
        <translation>注册周期</translation>
    </message>
    <message>
        <source>account</source>
        <translation>帐号</translation>
    </message>
    <message>
        <source>pin</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>register port</source>
        <translation>注册端口</translation>
    </message>
    <message>
        <source>voice port</source>
        <translation>语音端口</translation>
    </message>
    <message>
        <source>dtmf</source>
        <translation>DTMF 方式</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>super password</source>
        <translation>超级密码</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>Net2Phone Settings</source>
        <translation>Net2Phone 设置</translation>
    </message>
</context>
<context>
    <name>CSipSettingsDlg</name>
    <message>
        <source>Protocol Settings</source>
        <translation>协议设置</translation>
    </message>
    <message>
        <source>use service</source>
        <translation>使用服务</translation>
    </message>
    <message>
        <source>register ttl</source>
        <translation>注册周期</translation>
    </message>
    <message>
        <source>service type</source>
        <translation>服务类型</translation>
    </message>
    <message>
        <source>sip proxy</source>
        <translation>SIP 代理</translation>
    </message>
    <message>
        <source>domain</source>
        <translation>域名</translation>
    </message>
    <message>
        <source>nat traversal</source>
        <translation>NAT 穿越</translation>
    </message>
    <message>
        <source>nat addr</source>
        <translation>NAT 地址</translation>
    </message>
    <message>
        <source>nat ttl</source>
        <translation>NAT 周期</translation>
    </message>
    <message>
        <source>phone number</source>
        <translation>电话号码</translation>
    </message>
    <message>
        <source>account</source>
        <translation>帐号</translation>
    </message>
    <message>
        <source>pin</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>register port</source>
        <translation>注册端口</translation>
    </message>
    <message>
        <source>rtp port</source>
        <translation>RTP 端口</translation>
    </message>
    <message>
        <source>tos</source>
        <translation>TOS</translation>
    </message>
    <message>
        <source>outbound proxy</source>
        <translation>出站代理</translation>
    </message>
    <message>
        <source>dtmf</source>
        <translation>DTMF 方式</translation>
    </message>
    <message>
        <source>dtmf payload</source>
        <translation>DTMF 负载类型</translation>
    </message>
    <message>
        <source>prack</source>
        <translation>PRACK</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>super password</source>
        <translation>超级密码</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>SIP Settings</source>
        <translation>SIP 设置</translation>
    </message>
</context>
<context>
    <name>CWpSettingsDlg</name>
    <message>
        <source>Protocol Settings</source>
        <translation>协议设置</translation>
    </message>
    <message>
        <source>service addr</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>register ttl</source>
        <translation>注册周期</translation>
    </message>
    <message>
        <source>phone number</source>
        <translation>电话号码</translation>
    </message>
    <message>
        <source>account</source>
        <translation>帐号</translation>
    </message>
    <message>
        <source>pin</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>dtmf</source>
        <translation>DTMF 方式</translation>
    </message>
    <message>
        <source>voice port</source>
        <translation>语音端口</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>super password</source>
        <translation>超级密码</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>WP Settings</source>
        <translation>WP 设置</translation>
    </message>
</context>
<context>
    <name>PasswordReveal</name>
    <message>
        <source>Hide password</source>
        <translation>隐藏密码</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>显示密码</translation>
    </message>
</context>
</TS>
